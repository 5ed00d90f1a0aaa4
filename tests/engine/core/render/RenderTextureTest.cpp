// Render textures under the null backend: what they submit, what they read back and where they save; and the
// reset that takes a test's renderer away, so what reads pixels back answers the same in any test order.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Scene.h"
#include "tests/engine/core/render/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

// googletest builds harness_ before SetUp and destroys it after TearDown, so the null renderer is
// installed and replaced while the harness exists.
class RenderTextureTest : public ::testing::Test {
protected:
    void SetUp() override { backend_ = &useNullRenderer(); }
    void TearDown() override { Director::getInstance().setRenderer(std::make_unique<Renderer>()); }

    mivel::test::Harness harness_;
    // Points into the director's renderer, which owns the backend; it must not be used after
    // TearDown has replaced that renderer.
    NullBackend* backend_ = nullptr;
};

TEST(RendererReset, AResetPutsTheWorldBackOnTheNullRenderer) {
    mivel::test::Harness harness;
    // Kept for its address alone. The reset replaces the renderer that owns this backend, so the
    // pointer is compared afterwards but not followed.
    NullBackend* installed = &useNullRenderer();
    eng::ResetRegistry::getInstance().resetAll();
    EXPECT_NE(&Director::getInstance().getRenderer().backend(), static_cast<RenderBackend*>(installed));
}

TEST_F(RenderTextureTest, ReadsBackItsSizeInTheLastClearColour) {
    RenderTexture* rt = RenderTexture::create(30, 20);
    ASSERT_NE(rt, nullptr);
    Image fresh = rt->newImage();
    EXPECT_EQ(fresh.width(), 30);
    EXPECT_EQ(fresh.height(), 20);
    // Pixels are RGBA bytes, so index 3 is the first pixel's alpha.
    EXPECT_EQ(fresh.pixels()[3], 0);  // starts transparent
    // Components run from 0 to 1 here and read back as 0 to 255.
    rt->clear(1, 0, 0, 1);
    Image cleared = rt->newImage();
    EXPECT_EQ(cleared.pixels()[0], 255);
    EXPECT_EQ(cleared.pixels()[3], 255);
}

TEST_F(RenderTextureTest, NodesDrawnBetweenBeginAndEndGoToTheTexture) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(Sprite::createWithTexture(solidTexture(2, 2, {})));
    rt->end();
    // Drawing between begin and end only queues commands. No harness step runs here, so the test
    // flushes the renderer itself before looking at the draws.
    Director::getInstance().getRenderer().render();
    ASSERT_EQ(backend_->draws().size(), 1u);
    EXPECT_EQ(backend_->draws()[0].target, rt->getTexture());
}

TEST_F(RenderTextureTest, SavesUnderTheWritablePath) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    // A bare file name is placed under the writable path, while the absolute path below is used as
    // given. Loading that file back shows it holds a real image of the texture's width.
    ASSERT_TRUE(rt->saveToFile("shot.png"));
    EXPECT_TRUE(std::filesystem::exists(FileUtils::getInstance().getWritablePath() + "shot.png"));
    std::string absolute = harness_.writablePath() + "abs.jpg";
    ASSERT_TRUE(rt->saveToFile(absolute));
    Image loaded;
    EXPECT_TRUE(loaded.initWithFile(absolute));
    EXPECT_EQ(loaded.width(), 4);
}

TEST_F(RenderTextureTest, MismatchedBeginAndEndAreIgnored) {
    RenderTexture* rt = RenderTexture::create(4, 4);
    rt->end();
    EXPECT_TRUE(logContains("end without begin"));
    rt->begin();
    // The second begin is logged and opens nothing, so the single end below is enough to bring the
    // open groups back to 0.
    rt->begin();
    EXPECT_TRUE(logContains("begin while already drawing"));
    rt->end();
    EXPECT_EQ(Director::getInstance().getRenderer().openGroups(), 0u);
    // A zero width gives null instead of an empty texture.
    EXPECT_EQ(RenderTexture::create(0, 4), nullptr);
}

TEST_F(RenderTextureTest, ItsSpriteIsFlippedAndCentred) {
    RenderTexture* rt = RenderTexture::create(10, 6);
    EXPECT_TRUE(rt->getSprite()->isFlippedY());
    EXPECT_EQ(rt->getSprite()->getTexture(), rt->getTexture());
    rt->setPosition(50, 50);
    harness_.scene()->addChild(rt);
    harness_.step();
    // One step submits one quad: the node shows its texture through its own sprite, which samples
    // the same texture that was drawn into.
    ASSERT_EQ(backend_->draws().size(), 1u);
    EXPECT_EQ(backend_->draws()[0].texture, rt->getTexture());
}

}  // namespace
}  // namespace eng::testing
