// Kit sprites: suffix variants and the pressed, disabled and straight-alpha looks, background and lazy
// loads, frame mode, the hit area, clones and protected children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/TQSprite.h"
#include "platform/engine/render/SpriteFrameCache.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/PictureFixture.h"

namespace {

using eng::Vec2;

// Every file has its own size, from 40 by 20 to 48 by 28, and the names cover what the variants
// need: a suffix, a suffix with an extra part, a disabled picture and an unrelated file to be
// named in full.
class KitSprite : public mivel::test::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        writePicture("ui/ok.png", 40, 20);
        writePicture("ui/ok_s.png", 42, 22);
        writePicture("ui/ok_s2.png", 44, 24);
        writePicture("ui/ok_d.png", 46, 26);
        writePicture("ui/pressed.png", 48, 28);
    }
    // Frames stay in the singleton cache after a test ends. Removing them keeps one test's sheet
    // from answering another test's lookup.
    void TearDown() override {
        for (const char* name : {"ok.png", "ok_s.png"})
            eng::SpriteFrameCache::getInstance().removeSpriteFrameByName(name);
        PictureFixture::TearDown();
    }
    // The default position is also where the touch tests press, so a sprite added without a
    // position lies under the finger. Returning the sprite lets creation and adding stand in one
    // expression.
    TQSprite* add(TQSprite* sprite, Vec2 position = {300, 300}) {
        sprite->setPosition(position);
        harness->scene()->addChild(sprite);
        return sprite;
    }
    // Frames "ok.png" and "ok_s.png", side by side on one sheet.
    static void addSheetFrames(eng::Texture2D* sheet) {
        eng::SpriteFrameCache& frames = eng::SpriteFrameCache::getInstance();
        frames.addSpriteFrame(eng::SpriteFrame::create(sheet, {0, 0, 32, 32}), "ok.png");
        frames.addSpriteFrame(eng::SpriteFrame::create(sheet, {32, 0, 32, 32}), "ok_s.png");
    }
};

// The suffix and the extra part go before the extension: "ui/ok.png" with "_s" and "2" becomes
// "ui/ok_s2.png". After a bar, the extra part is taken as the whole file name. A missing variant
// changes the name but not the picture, and a name without an extension changes neither.
TEST_F(KitSprite, SuffixVariantsAddAndRemove) {
    struct Case {
        const char* name;
        const char* file;
        const char* suffix;
        const char* extra;
        const char* pressedName;
        const char* pressedPicture;
        const char* releasedName;
    } cases[] = {
        {"suffix", "ui/ok.png", "_s", "", "ui/ok_s.png", "ui/ok_s.png", "ui/ok.png"},
        {"suffix and extra", "ui/ok.png", "_s", "2", "ui/ok_s2.png", "ui/ok_s2.png", "ui/ok.png"},
        {"already there: nothing loads", "ui/ok_s.png", "_s", "", "ui/ok_s.png", "ui/ok_s.png", "ui/ok.png"},
        {"whole file after a bar", "ui/ok.png", "|", "ui/pressed.png", "ui/pressed.png", "ui/pressed.png",
         "ui/ok.png"},
        {"missing variant keeps the picture", "ui/ok.png", "_x", "", "ui/ok_x.png", "ui/ok.png", "ui/ok.png"},
        {"no extension: no variant", "ui/ok", "_s", "", "ui/ok", "", "ui/ok"},
    };
    for (const Case& c : cases) {
        TQSprite* s = TQSprite::create();
        s->setSpriteFileName(c.file);
        // After a whole-file variant there is no suffix to strip, so the name to return to has to
        // be known separately. With a real suffix it is stripped from the current name: the row
        // starting at ok_s.png ends on ok.png although its normal name is ok_s.png.
        s->setNormalFileName(c.file);
        // "ui/ok" names no file, so that sprite is never initialised with a picture and has no
        // texture. This is why the table expects an empty file name there.
        if (eng::FileUtils::getInstance().isFileExist(c.file)) {
            ASSERT_TRUE(s->initWithFile(c.file, true)) << c.name;
        }
        s->setContentSize({1, 1});  // a reload would give the picture's size back

        s->loadSpriteTextureAddSuffix(c.suffix, c.extra, false);
        EXPECT_EQ(s->getSpriteFileName(), c.pressedName) << c.name;
        EXPECT_EQ(fileOf(s->getTexture()), c.pressedPicture) << c.name;
        // An unchanged name means that nothing should have loaded. The 1 by 1 size set above would
        // have been replaced by the picture's size if a load had taken place.
        if (std::string(c.pressedName) == c.file) {
            EXPECT_EQ(s->getContentSize(), eng::Size(1, 1)) << c.name;
        }

        s->loadSpriteTextureRemoveSuffix(c.suffix, false);
        EXPECT_EQ(s->getSpriteFileName(), c.releasedName) << c.name;
        if (s->getTexture()) {
            EXPECT_EQ(fileOf(s->getTexture()), c.releasedName) << c.name;
        }
    }
    EXPECT_TRUE(harness->logged("ui/ok_x.png"));
}

// The variant is asked for without background loading, so a single step after each touch is enough
// to see the picture change. Changing pictures in between must not lose the click.
TEST_F(KitSprite, PressingShowsTheSelectedVariantUntilRelease) {
    TQSprite* s = add(TQSprite::create("ui/ok.png"));
    int clicks = 0;
    s->setOnClick([&](eng::Node*, TQTouchEvent*) { ++clicks; });
    s->setSelectedSpriteSuffix("_s", "", false);

    harness->host().touchBegan(0, {300, 300});
    harness->step();
    EXPECT_EQ(fileOf(s->getTexture()), "ui/ok_s.png");
    harness->host().touchEnded(0, {300, 300});
    harness->step();
    EXPECT_EQ(fileOf(s->getTexture()), "ui/ok.png");
    EXPECT_EQ(clicks, 1);
}

// A newer request or an unload makes an older background load obsolete, even if that one finishes
// last. Its late report must not replace the picture chosen since, and it must still release what
// it held.
TEST_F(KitSprite, BackgroundLoadsEndOnTheLastRequest) {
    writePicture("ui/big.png", 1024, 1024);  // slow to decode, so its report comes late
    struct Case {
        const char* name;
        void (*run)(TQSprite*);
        const char* shown;
        bool loaded;
    } cases[] = {
        {"background, then at once",
         [](TQSprite* s) {
             s->loadSpriteTexture("ui/big.png", true, true);
             s->loadSpriteTexture("ui/pressed.png", false, true);
         },
         "ui/pressed.png", true},
        {"background, then unloaded",
         [](TQSprite* s) {
             s->loadSpriteTexture("ui/big.png", true, true);
             s->unloadSpriteTexture();
         },
         "base/none.png", false},
        {"slow background, then a cached one",
         [](TQSprite* s) {
             s->loadSpriteTexture("ui/big.png", true, true);
             s->loadSpriteTexture("ui/ok.png", true, true);
         },
         "ui/ok.png", true},
    };
    for (const Case& c : cases) {
        // Without this, the second and third cases would find the big picture already in the
        // cache, and no late report would arrive to test.
        eng::TextureCache::getInstance().removeTextureForKey(
            eng::FileUtils::getInstance().fullPathForFilename("ui/big.png"));
        TQSprite* s = add(TQSprite::create("ui/ok.png"));
        harness->step();  // the release pool lets go
        // Read after the step, because a freshly created sprite still carries a reference that the
        // release pool drops at the end of the frame. Counted earlier, the number would be one too
        // high for the comparison below.
        unsigned refs = s->getReferenceCount();
        c.run(s);
        settle();
        EXPECT_EQ(fileOf(s->getTexture()), c.shown) << c.name;
        EXPECT_EQ(s->isSpriteLoaded(), c.loaded) << c.name;
        EXPECT_EQ(s->getReferenceCount(), refs)
            << c.name << ": every background load gives its reference back";
        s->removeFromParent();
    }
}

// The pressed picture is large and the normal one small, so the load started by the press is
// likely to report after the release. The sprite must then ignore it, or it would look pressed
// with no finger on it.
TEST_F(KitSprite, PressAndReleaseInOneFrameWithBackgroundVariantsShowsTheNormalPicture) {
    writePicture("ui/slow.png", 8, 8);
    writePicture("ui/slow_s.png", 1024, 1024);
    TQSprite* s = add(TQSprite::create("ui/slow.png"));
    s->setOnClick([](eng::Node*, TQTouchEvent*) {});
    s->setSelectedSpriteSuffix("_s", "", true);
    harness->host().touchBegan(0, {300, 300});
    harness->host().touchEnded(0, {300, 300});
    harness->step();
    settle();
    EXPECT_EQ(fileOf(s->getTexture()), "ui/slow.png");
}

// The look is set while the placeholder shows and must come through loading, unloading and loading
// again. The file name stays too, which is why both loads can be called without one.
TEST_F(KitSprite, LazyLoadAndUnloadKeepTheLook) {
    TQSprite* s = add(TQSprite::spriteWithoutLoad("ui/ok.png"));
    EXPECT_EQ(fileOf(s->getTexture()), "base/none.png");
    EXPECT_FALSE(s->isSpriteLoaded());
    EXPECT_EQ(s->getSpriteFileName(), "ui/ok.png");
    s->setAnchorPoint({0.2f, 0.7f});
    s->setFlippedX(true);
    s->setColor({10, 20, 30});

    s->loadSpriteTexture(false);
    EXPECT_EQ(fileOf(s->getTexture()), "ui/ok.png");
    EXPECT_TRUE(s->isSpriteLoaded());
    // The size comes from the real picture and not from the placeholder that was shown before.
    EXPECT_EQ(s->getContentSize(), eng::Size(40, 20));

    s->unloadSpriteTexture();
    EXPECT_EQ(fileOf(s->getTexture()), "base/none.png");
    EXPECT_FALSE(s->isSpriteLoaded());
    EXPECT_EQ(s->getSpriteFileName(), "ui/ok.png");
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.2f, 0.7f));

    // In the background the flag and the picture part ways: isSpriteLoaded answers true from the
    // request on, while the texture changes only once the load has reported. Code that needs the
    // actual picture cannot go by the flag alone.
    s->loadSpriteTexture(true);
    EXPECT_TRUE(s->isSpriteLoaded()) << "loaded as soon as asked";
    EXPECT_EQ(fileOf(s->getTexture()), "base/none.png") << "the picture comes with the report";
    settle();
    EXPECT_EQ(fileOf(s->getTexture()), "ui/ok.png");
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.2f, 0.7f));
    EXPECT_TRUE(s->isFlippedX());
    EXPECT_EQ(s->getColor(), (eng::Color3B{10, 20, 30}));
}

// The failing path has to return its reference just as a successful one does, or a sprite with a
// missing file would never be freed. The count is taken after a step, once the release pool has
// let go.
TEST_F(KitSprite, FailedBackgroundLoadLeavesThePlaceholder) {
    TQSprite* s = add(TQSprite::spriteWithoutLoad("ui/missing.png"));
    harness->step();
    unsigned refs = s->getReferenceCount();
    s->loadSpriteTexture(true);
    settle();
    EXPECT_EQ(fileOf(s->getTexture()), "base/none.png");
    EXPECT_EQ(s->getReferenceCount(), refs);
    EXPECT_TRUE(harness->logged("could not load ui/missing.png", "TQUtils"));
}

// Both frames share one texture, so the rectangle and not the file name shows which one is up: x =
// 0 for ok.png and x = 32 for ok_s.png.
TEST_F(KitSprite, FrameModeLoadsVariantsFromTheFrameCache) {
    writePicture("sheet.png", 64, 32);
    addSheetFrames(eng::TextureCache::getInstance().addImage("sheet.png"));
    TQSprite* s = add(TQSprite::createWithSpriteFrameName("ok.png"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isFrameMode());
    EXPECT_EQ(s->getSpriteFileName(), "ok.png");
    EXPECT_EQ(s->getTextureRect(), eng::Rect(0, 0, 32, 32));

    s->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_EQ(s->getTextureRect(), eng::Rect(32, 0, 32, 32));
    // Unloading happens while the suffix variant is showing. The load that follows returns to that
    // variant, at x = 32, and not to the frame the sprite was created with.
    s->unloadSpriteTexture();
    EXPECT_EQ(fileOf(s->getTexture()), "base/none.png");
    s->loadSpriteTexture(true);  // frames load at once
    EXPECT_EQ(s->getTextureRect(), eng::Rect(32, 0, 32, 32));
    s->loadSpriteTextureRemoveSuffix("_s", false);
    EXPECT_EQ(s->getTextureRect(), eng::Rect(0, 0, 32, 32));

    // An unknown frame name and a null frame both give no sprite, instead of an empty one.
    EXPECT_EQ(TQSprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(TQSprite::createWithSpriteFrame(nullptr), nullptr);
}

// The pixels are half transparent, since an alpha of 128 is where straight and premultiplied
// colours differ. There are two files so that loadSpriteTexture has to read a picture that is not
// yet in the cache.
TEST_F(KitSprite, StraightAlphaOnRequest) {
    writePicture("ui/straight.png", 4, 4, {255, 0, 0, 128});
    writePicture("ui/straight2.png", 4, 4, {255, 0, 0, 128});
    TQSprite* s = TQSprite::create("ui/straight.png", false);
    EXPECT_FALSE(s->getTexture()->hasPremultipliedAlpha());
    s->loadSpriteTexture("ui/straight2.png", false, false);
    EXPECT_FALSE(s->getTexture()->hasPremultipliedAlpha());
    // The switch belongs to the shared texture cache, not to the sprite. If it stayed off,
    // pictures loaded later by others would come out with straight alpha too, which the next check
    // would show.
    EXPECT_TRUE(eng::TextureCache::getInstance().isPremultiplyAlpha()) << "the switch is put back";
    EXPECT_TRUE(TQSprite::create("ui/ok.png")->getTexture()->hasPremultipliedAlpha());
}

// The disabled look follows the same naming rules as the other variants: a suffix before the
// extension, or a whole file after a bar. Enabling goes back to the normal picture, and in the bar
// case that cannot be worked out from the current name.
TEST_F(KitSprite, DisablingShowsTheDisabledVariant) {
    struct Case {
        const char* suffix;
        const char* extra;
        const char* disabled;
    } cases[] = {{"_d", "", "ui/ok_d.png"}, {"|", "ui/pressed.png", "ui/pressed.png"}};
    for (const Case& c : cases) {
        TQSprite* s = TQSprite::create("ui/ok.png");
        s->setNormalFileName("ui/ok.png");
        s->setDisabledSpriteSuffix(c.suffix, c.extra);
        s->setEnabled(false);
        EXPECT_EQ(fileOf(s->getTexture()), c.disabled) << c.suffix;
        EXPECT_FALSE(s->isEnabled());
        s->setEnabled(true);
        EXPECT_EQ(fileOf(s->getTexture()), "ui/ok.png") << c.suffix;
    }
}

// The 40 by 20 picture at scale 2 covers 80 by 40. With the parent's offset of 10 it starts at
// (110, 100) and ends at (190, 140). The tap at x = 189 is just inside and the one at 191 just
// outside, so exactly one click counts.
TEST_F(KitSprite, HitAreaFollowsContentAndTransform) {
    eng::Node* parent = eng::Node::create();
    parent->setPosition(10, 0);
    harness->scene()->addChild(parent);
    TQSprite* s = TQSprite::create("ui/ok.png");
    // With the anchor in the corner, the position is the lower left of the area, and the expected
    // rectangles need no half sizes.
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    s->setScale(2);
    parent->addChild(s);
    EXPECT_EQ(s->getContentRectInNode(), eng::Rect(0, 0, 40, 20));
    EXPECT_EQ(s->getContentRectInWorld(), eng::Rect(110, 100, 80, 40));
    EXPECT_EQ(s->getContentScaleSize(), eng::Size(80, 40));
    int clicks = 0;
    s->setOnClick([&](eng::Node*, TQTouchEvent*) { ++clicks; });
    harness->tap({189, 139});
    harness->tap({191, 139});
    EXPECT_EQ(clicks, 1);
}

// The source has three kinds of child: a kit sprite with its own z order and tag, a plain engine
// sprite, and one under the protected node. The copy must sort each into the same place and keep
// the z order and tag.
TEST_F(KitSprite, CloneCopiesPictureStateAndChildren) {
    writePicture("sheet.png", 64, 32);
    addSheetFrames(eng::TextureCache::getInstance().addImage("sheet.png"));
    TQSprite* s = TQSprite::createWithSpriteFrameName("ok_s.png");
    s->setFlippedY(true);
    s->setColor({1, 2, 3});
    s->setOpacity(90);
    s->setName("original");
    s->addChild(TQSprite::create("ui/ok.png"), 3, 7);
    s->addChild(eng::Sprite::create("ui/ok.png"));
    s->getProtectedNode()->addChild(TQSprite::create("ui/pressed.png"));

    // The second flag decides about plain engine children. With true both children are copied; the
    // later clone with false has just the kit sprite.
    auto* copy = dynamic_cast<TQSprite*>(s->clone(false, true));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getTexture(), s->getTexture());
    EXPECT_EQ(copy->getTextureRect(), eng::Rect(32, 0, 32, 32)) << "the frame, not the whole sheet";
    EXPECT_EQ(copy->getSpriteFileName(), "ok_s.png");
    EXPECT_TRUE(copy->isFrameMode());
    EXPECT_TRUE(copy->isFlippedY());
    EXPECT_EQ(copy->getColor(), (eng::Color3B{1, 2, 3}));
    EXPECT_EQ(copy->getOpacity(), 90);
    EXPECT_EQ(copy->getName(), "original");
    ASSERT_EQ(copy->getChildrenCount(), 2u);
    EXPECT_EQ(copy->getChildByTag(7)->getLocalZOrder(), 3);
    ASSERT_TRUE(copy->hasProtectedNode());
    EXPECT_EQ(copy->getProtectedNode()->getChildrenCount(), 1u);

    auto* plainLeftOut = dynamic_cast<TQSprite*>(s->clone(false, false));
    EXPECT_EQ(plainLeftOut->getChildrenCount(), 1u);
    // A copy of an unloaded sprite is unloaded as well, but it has the file name, so it can load
    // the picture by itself later.
    TQSprite* unloaded = TQSprite::spriteWithoutLoad("ui/ok.png");
    auto* unloadedCopy = dynamic_cast<TQSprite*>(unloaded->clone(false, false));
    EXPECT_FALSE(unloadedCopy->isSpriteLoaded());
    unloadedCopy->loadSpriteTexture(false);
    EXPECT_EQ(fileOf(unloadedCopy->getTexture()), "ui/ok.png");
}

// The order drawn is children with negative z, the sprite itself, the protected node's contents,
// then the remaining children. The protected node has the sprite as its parent but is not counted
// or listed with the children.
TEST_F(KitSprite, ProtectedNodeDrawsBetweenTheSpriteAndItsChildren) {
    TQSprite* s = add(TQSprite::create("ui/ok.png"));
    s->addChild(TQSprite::create("ui/ok_s.png"), -1);
    s->addChild(TQSprite::create("ui/ok_s2.png"), 1);
    eng::Node* shield = s->getProtectedNode();
    auto* inside = TQSprite::create("ui/pressed.png");
    shield->addChild(inside);
    EXPECT_TRUE(inside->isRunning()) << "the protected node enters with a running owner";
    EXPECT_EQ(s->getChildrenCount(), 2u) << "not one of the children";
    EXPECT_EQ(shield->getParent(), s);
    // The pressed picture is 48 by 28 and centred on the protected node's origin, so its corner
    // lies half its size away, at (-24, -14). The match shows that this origin is the corner of
    // the owner's content area.
    EXPECT_EQ(inside->convertToWorldSpace({0, 0}), s->convertToWorldSpace({-24, -14}));

    harness->step();
    std::vector<std::string> order;
    for (const auto& draw : backend().draws())
        order.push_back(fileOf(draw.texture));
    EXPECT_EQ(order,
              (std::vector<std::string>{"ui/ok_s.png", "ui/ok.png", "ui/pressed.png", "ui/ok_s2.png"}));

    // Opacity set on the sprite must reach through the protected node to what is inside, just as
    // for ordinary children.
    s->setOpacity(100);
    EXPECT_EQ(inside->getDisplayedOpacity(), 100);
    // Removing the sprite from the scene would otherwise drop its last reference and free it
    // together with the inner one, which is still examined on the last line.
    eng::RefPtr<TQSprite> keep(s);
    s->removeFromParent();
    EXPECT_FALSE(inside->isRunning());
}

}  // namespace
