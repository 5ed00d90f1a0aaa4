// Frame animations of kit sprites: frame lists from a prefix, playing both ways and stopping, and the tile
// sprite that repeats its picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/TQSpriteAni.h"
#include "kit/TQSpriteTile.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/PictureFixture.h"

namespace {

using eng::Vec2;

// Each picture gets its own file name, so the tests tell frames apart by the file behind the
// texture. hero.png is the sprite's own picture, which must come back when an animation is undone.
class KitFrames : public mivel::test::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        writePicture("hero.png", 20, 20);
        // The files are fish_01 to fish_03, padded to two digits, so a frame list finds them with
        // digits set to 2. Their widths are 11, 12 and 13.
        for (int i = 1; i <= 3; ++i)
            writePicture("anim/fish_0" + std::to_string(i) + ".png", 10 + i, 10);
        // A lone, unpadded number for the case that starts at 7 with one digit.
        writePicture("anim/bird_7.png", 5, 5);
    }
    TQSpriteAni* addHero() {
        TQSpriteAni* s = TQSpriteAni::create("hero.png");
        s->setPosition(200, 200);
        harness->scene()->addChild(s);
        return s;
    }
    // Gives the file names in playing order. A sprite without an animation gives an empty list,
    // which is what the case with no matching files expects. The cast assumes that every frame of
    // the animation holds a SpriteFrame.
    static std::vector<std::string> frameFiles(const TQSpriteAni* s) {
        std::vector<std::string> files;
        if (!s->getAnimation()) return files;
        for (const auto& frame : s->getAnimation()->getFrames()) {
            files.push_back(fileOf(static_cast<eng::SpriteFrame*>(frame.spriteFrame.get())->getTexture()));
        }
        return files;
    }
};

// The numbers run from first to first + count - 1. Asking for 4 from 1 therefore also looks for
// fish_04, which does not exist: that number is logged and skipped, and the three frames found
// still make an animation.
TEST_F(KitFrames, FrameListsFromPrefixCountFirstNumberAndDigits) {
    struct Case {
        const char* prefix;
        int count, first, digits;
        std::vector<std::string> files;
        bool logsMissing;
    } cases[] = {
        {"anim/fish_", 3, 1, 2, {"anim/fish_01.png", "anim/fish_02.png", "anim/fish_03.png"}, false},
        {"anim/fish_", 2, 2, 2, {"anim/fish_02.png", "anim/fish_03.png"}, false},
        {"anim/fish_", 4, 1, 2, {"anim/fish_01.png", "anim/fish_02.png", "anim/fish_03.png"}, true},
        {"anim/bird_", 1, 7, 1, {"anim/bird_7.png"}, false},
        {"anim/none_", 3, 1, 2, {}, true},
    };
    for (const Case& c : cases) {
        // Without this, the message logged by the four-frame case would still be there for the
        // bird case, which expects none.
        eng::clearLogLines();
        TQSpriteAni* s = addHero();
        s->initAni(c.prefix, c.count, 0.1f, 1, false, c.first, c.digits);
        EXPECT_EQ(frameFiles(s), c.files) << c.prefix << c.count;
        EXPECT_EQ(harness->logged("is missing", "TQUtils"), c.logsMissing) << c.prefix << c.count;
        s->removeFromParent();
    }
}

// From what is checked here, the three flags of playAni are repeat forever, go back to the own
// picture first, and play backwards.
TEST_F(KitFrames, PlayingForwardBackwardAndStopping) {
    TQSpriteAni* s = addHero();
    s->setAnchorPoint({0, 1});
    s->initAni("anim/fish_", 3, 0.1f, 1, false, 1, 2);
    EXPECT_EQ(s->getAnimation()->getDelayPerUnit(), 0.1f);

    s->playAni(false, false, false);
    EXPECT_NE(s->getActionByTag(TQSpriteAni::kAnimationTag), nullptr);
    // One pass takes 3 frames of 0.1 s, so 0.3 s. Half a second is past its end, when the action
    // must be gone and the last frame still showing.
    harness->advance(0.5);
    EXPECT_EQ(fileOf(s->getTexture()), "anim/fish_03.png");
    EXPECT_EQ(s->getActionByTag(TQSpriteAni::kAnimationTag), nullptr) << "one pass ends";

    s->playAni(false, false, true);
    harness->advance(0.5);
    EXPECT_EQ(fileOf(s->getTexture()), "anim/fish_01.png");

    s->playAni(true, true, false);
    // Checked before time advances: the sprite was left on fish_01 by the backward pass, so
    // hero.png can only come from the restore.
    EXPECT_EQ(fileOf(s->getTexture()), "hero.png") << "restored before playing";
    // Two seconds is more than six passes of 0.3 s, so an action still running here is not just
    // finishing its first pass.
    harness->advance(2);
    EXPECT_NE(s->getActionByTag(TQSpriteAni::kAnimationTag), nullptr) << "forever";

    s->stopAni(true);
    EXPECT_EQ(s->getActionByTag(TQSpriteAni::kAnimationTag), nullptr);
    EXPECT_EQ(fileOf(s->getTexture()), "hero.png");
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0, 1)) << "the anchor survives going back to the own picture";

    // The overload that takes a ready-made action runs it under the same tag as the frame
    // animation.
    s->playAni(eng::DelayTime::create(1), false);
    EXPECT_NE(s->getActionByTag(TQSpriteAni::kAnimationTag), nullptr);
}

// The sprite first gets a working animation, so the null after the second initAni shows that a
// failed one clears the old frames instead of keeping them. Playing then starts no action.
TEST_F(KitFrames, NoFramesNoAnimation) {
    TQSpriteAni* s = addHero();
    s->initAni("anim/fish_", 3, 0.1f, 1, false, 1, 2);
    s->initAni("anim/none_", 3, 0.1f, 1, false, 1, 2);
    EXPECT_EQ(s->getAnimation(), nullptr) << "the earlier animation is dropped";
    s->playAni(true, false, false);
    EXPECT_EQ(s->getActionByTag(TQSpriteAni::kAnimationTag), nullptr);
    EXPECT_EQ(TQSpriteAni::create("missing.png"), nullptr);
}

// The picture is 32 by 16 and the rectangle 96 by 32, so it repeats 96 / 32 = 3 times across and
// 32 / 16 = 2 times down. The texture coordinate at the right edge is therefore 3, and coordinates
// above 1 repeat the picture only with the repeat wrap mode.
TEST_F(KitFrames, TileSpriteRepeatsItsPictureAcrossReloads) {
    writePicture("tiles/wave.png", 32, 16);
    TQSpriteTile* s = TQSpriteTile::create("tiles/wave.png", {0, 0, 96, 32});
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), eng::Size(96, 32));
    const eng::TexParams& params = s->getTexture()->getTexParameters();
    EXPECT_EQ(params.wrapS, eng::gl::kRepeat);
    EXPECT_EQ(params.wrapT, eng::gl::kRepeat);
    EXPECT_EQ(params.minFilter, eng::gl::kLinear);
    EXPECT_FLOAT_EQ(s->getQuad().br.uv.x, 3) << "three repeats across";

    // Reloading must put back the tiled rectangle. Falling back to the picture's own 32 by 16
    // would leave a single tile.
    s->unloadSpriteTexture();
    s->loadSpriteTexture(false);
    EXPECT_EQ(s->getTextureRect(), eng::Rect(0, 0, 96, 32));
    EXPECT_EQ(TQSpriteTile::create("tiles/missing.png", {0, 0, 1, 1}), nullptr);
}

}  // namespace
