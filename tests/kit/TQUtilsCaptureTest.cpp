// Capturing a node's rectangle to a picture and restoring the node, and album saves without a folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "kit/TQUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/KitFixture.h"

namespace {

using mivel::test::BridgeCall;
using mivel::test::KitFixture;

// One capture leaves two things behind: a texture in the cache under a fixed key, and an image
// that the save calls write out later.
TEST_F(KitFixture, CaptureKeepsAPictureOfTheRectangleAndRestoresTheNode) {
    eng::LayerColor* layer = eng::LayerColor::create({255, 0, 0, 255}, 40, 30);
    // Position and scale differ from a new node's defaults, so a capture that reset them instead
    // of restoring them would be noticed.
    layer->setPosition(5, 5);
    layer->setScale(1.5f);
    harness->scene()->addChild(layer);
    eng::Texture2D* texture = TQUtils::captureScreen(layer, {10, 10, 64, 32}, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey("_K_TQ_SC"), texture);
    ASSERT_NE(TQUtils::getLastScreenShotImage(), nullptr);
    EXPECT_EQ(TQUtils::getLastScreenShotImage()->width(), 64);
    EXPECT_EQ(TQUtils::getLastScreenShotImage()->height(), 32);
    EXPECT_EQ(layer->getPosition(), eng::Vec2(5, 5));
    EXPECT_EQ(layer->getScaleX(), 1.5f);
    EXPECT_FALSE(TQUtils::s_isCaptureScreen);

    // An empty area captures nothing and keeps the previous picture.
    EXPECT_EQ(TQUtils::captureScreen(layer, {0, 0, 0.5f, 10}, false), nullptr);
    // A width of 0.5 counts as empty although it is above zero. The refused call must leave the
    // kept image alone, since the save below still writes it.
    EXPECT_EQ(TQUtils::getLastScreenShotImage()->width(), 64);

    // This overload picks the file itself and answers its path, empty on failure; the one used at
    // the end takes a path and answers a bool.
    std::string path = TQUtils::saveLastScreenShot(false, false);
    ASSERT_FALSE(path.empty());
    eng::Image back;
    ASSERT_TRUE(back.initWithFile(path));
    EXPECT_EQ(back.width(), 64);

    // Releasing drops the cached texture and the kept image together, so the texture pointer from
    // above must not be used after this, and a later save has nothing to write.
    TQUtils::releaseLastScreenShot();
    EXPECT_EQ(eng::TextureCache::getInstance().getTextureForKey("_K_TQ_SC"), nullptr);
    EXPECT_FALSE(TQUtils::saveLastScreenShot(harness->writablePath() + "none.png", false, false));
}

TEST_F(KitFixture, AlbumSavesSendTheirActionsEvenWithoutAFolder) {
    eng::LayerColor* layer = eng::LayerColor::create({0, 0, 255, 255}, 8, 8);
    harness->scene()->addChild(layer);
    ASSERT_NE(TQUtils::captureScreen(layer, {0, 0, 8, 8}, false), nullptr);

    TQUtils::saveLastScreenShotToSystemAlbum("Drift/ling", false, false);
    EXPECT_TRUE(harness->logged("no album folder for Drift/ling", "TQUtils"));
    // No answer was set for action 5, so there is no folder to save into, yet 17 and 34 go out
    // once each.
    EXPECT_EQ(platform->callsOf(17).size(), 1u);
    EXPECT_EQ(platform->callsOf(34).size(), 1u);

    std::string album = harness->writablePath() + "album";
    std::filesystem::create_directories(album);
    platform->answer(5, album);
    // Clearing empties the list of calls so that the counts start again, but keeps the answer set
    // just before: the saved path below begins with that folder.
    platform->clear();
    TQUtils::saveLastScreenShotToSystemAlbum("Drift/ling", true, false);
    ASSERT_EQ(platform->callsOf(17).size(), 1u);
    std::string saved = platform->callsOf(17)[0].text;
    // The slash is taken out of the name; left in, it would point into a folder "Drift" that does
    // not exist.
    EXPECT_EQ(saved.rfind(album + "/Driftling", 0), 0u) << saved;
    EXPECT_EQ(saved.size(), album.size() + 1 + 9 + 14 + 4) << "name, 14-digit time stamp, .jpg";
    EXPECT_TRUE(std::filesystem::exists(saved));
    // 34 is the last call, after 17 has named the file, so its listener can rely on the save being
    // over.
    EXPECT_EQ(platform->calls().back(), (BridgeCall{BridgeCall::Kind::Void, 34, 0, ""}));
}

}  // namespace
