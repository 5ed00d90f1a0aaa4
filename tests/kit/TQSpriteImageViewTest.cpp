// Kit image views: the kept content size across picture swaps, nine-slice stretching, lazy placeholders,
// frame mode, grey pictures and clones.
#include <gtest/gtest.h>

#include <string>

#include "kit/TQSpriteImageView.h"
#include "platform/engine/render/SpriteFrameCache.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/PictureFixture.h"

namespace {

using eng::Size;
using eng::Vec2;

// The three pictures differ in size, so a swap shows in the content size as well as in the file
// name. panel.png and panel_s.png form a suffix pair, and big.png is square, which makes the
// scales across and down differ when it fills a wide view.
class KitImageView : public mivel::test::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        writePicture("ui/panel.png", 40, 20);
        writePicture("ui/panel_s.png", 60, 30);
        writePicture("ui/big.png", 80, 80);
    }
    // The frame cache is a singleton that outlives a test. The frame mode test registers these two
    // names, and they are taken out after each test so that no later one finds them.
    void TearDown() override {
        for (const char* name : {"panel.png", "panel_s.png"}) {
            eng::SpriteFrameCache::getInstance().removeSpriteFrameByName(name);
        }
        PictureFixture::TearDown();
    }
    // The picture hangs on the inner sprite, so the file has to be read there and not from the
    // view itself.
    static std::string innerFile(const TQSpriteImageView* v) {
        return fileOf(v->getInnerSprite()->getTexture());
    }
};

// With a kept size of 300 by 100, the 80 by 80 picture is scaled by 300 / 80 = 3.75 across and 100
// / 80 = 1.25 down, while its own content size stays 80 by 80. Keeping has no effect until a size
// has been set: the never-sized view takes the new picture's size like one that does not keep.
TEST_F(KitImageView, KeepContentSizeAcrossPictureSwaps) {
    struct Case {
        const char* name;
        bool keep;
        bool sized;  // setContentSize(300, 100) before the swap
        Size afterSwap;
        Vec2 innerScale;
    } cases[] = {
        {"keep, sized", true, true, {300, 100}, {300.0f / 80, 100.0f / 80}},
        {"keep, never sized", true, false, {80, 80}, {1, 1}},
        {"no keep, sized", false, true, {80, 80}, {1, 1}},
    };
    for (const Case& c : cases) {
        TQSpriteImageView* v = TQSpriteImageView::create("ui/panel.png");
        EXPECT_EQ(v->getContentSize(), Size(40, 20)) << c.name;
        v->keepContentSize(c.keep);
        if (c.sized) v->setContentSize({300, 100});
        v->loadSpriteTexture("ui/big.png", false, true);
        EXPECT_EQ(innerFile(v), "ui/big.png") << c.name;
        EXPECT_EQ(v->getContentSize(), c.afterSwap) << c.name;
        EXPECT_EQ(v->getInnerSprite()->getContentSize(), Size(80, 80))
            << c.name << ": plain pictures are scaled";
        EXPECT_FLOAT_EQ(v->getInnerSprite()->getScaleX(), c.innerScale.x) << c.name;
        EXPECT_FLOAT_EQ(v->getInnerSprite()->getScaleY(), c.innerScale.y) << c.name;
    }
}

// While keeping is on, the first size set is the one that holds: 100 by 50 stays and the later 10
// by 10 is dropped. Switching keeping off makes the same request work again.
TEST_F(KitImageView, KeptSizeIgnoresLaterRequests) {
    TQSpriteImageView* v = TQSpriteImageView::create("ui/panel.png");
    v->keepContentSize(true);
    v->setContentSize({100, 50});
    v->setContentSize({10, 10});
    EXPECT_EQ(v->getContentSize(), Size(100, 50));
    v->keepContentSize(false);
    v->setContentSize({10, 10});
    EXPECT_EQ(v->getContentSize(), Size(10, 10));
}

// With slicing on, the inner sprite itself grows to 200 by 60 at scale 1, so its corners are not
// stretched. With slicing off it returns to the picture's 40 by 20 and is scaled to fill the same
// view: 200 / 40 = 5 across and 60 / 20 = 3 down.
TEST_F(KitImageView, NineSliceStretchesInsteadOfScaling) {
    TQSpriteImageView* v = TQSpriteImageView::create("ui/panel.png");
    v->setCapInsets({10, 5, 20, 10});
    v->setScale9Enabled(true);
    v->setContentSize({200, 60});
    // Fetched once and used again after slicing is switched off, so the test relies on the switch
    // keeping the same inner sprite.
    eng::Scale9Sprite* inner = v->getInnerSprite();
    EXPECT_EQ(inner->getContentSize(), Size(200, 60));
    EXPECT_EQ(inner->getScaleX(), 1);
    EXPECT_EQ(inner->getCapInsets(), eng::Rect(10, 5, 20, 10));
    EXPECT_TRUE(inner->isScale9Enabled());
    EXPECT_EQ(inner->getAnchorPoint(), Vec2(0, 0));
    v->setScale9Enabled(false);
    EXPECT_EQ(inner->getContentSize(), Size(40, 20));
    EXPECT_FLOAT_EQ(inner->getScaleX(), 5);
    EXPECT_FLOAT_EQ(inner->getScaleY(), 3);
}

// Unloading swaps the inner picture for the placeholder but keeps the file name, which is how the
// later load knows what to bring back. The inner sprite sits under the protected node, so it does
// not count among the view's children.
TEST_F(KitImageView, LazyLoadShowsThePlaceholderInside) {
    TQSpriteImageView* v = TQSpriteImageView::create("ui/panel.png");
    harness->scene()->addChild(v);
    v->unloadSpriteTexture();
    EXPECT_FALSE(v->isSpriteLoaded());
    EXPECT_EQ(innerFile(v), "base/none.png");
    EXPECT_EQ(v->getSpriteFileName(), "ui/panel.png");
    // For a plain kit sprite, true asks for a background load that ends in a later frame. Here the
    // picture is expected straight after the call, with no step in between.
    v->loadSpriteTexture(true);
    EXPECT_TRUE(v->isSpriteLoaded());
    EXPECT_EQ(innerFile(v), "ui/panel.png") << "an image view always loads at once";
    EXPECT_EQ(v->getContentSize(), Size(40, 20));
    EXPECT_EQ(v->getInnerSprite()->getParent(), v->getProtectedNode());
    EXPECT_EQ(v->getChildrenCount(), 0u);
}

// Both frames lie on one sheet, so the file name cannot tell them apart and the test compares
// their rectangles. The suffix goes before the extension, turning panel.png into panel_s.png, and
// the result is looked up among the frames, whose names have no folder.
TEST_F(KitImageView, FrameModeKeepsItsPictureThroughVariants) {
    writePicture("sheet.png", 100, 30);
    eng::Texture2D* sheet = eng::TextureCache::getInstance().addImage("sheet.png");
    eng::SpriteFrameCache::getInstance().addSpriteFrame(eng::SpriteFrame::create(sheet, {0, 0, 40, 20}),
                                                        "panel.png");
    eng::SpriteFrameCache::getInstance().addSpriteFrame(eng::SpriteFrame::create(sheet, {40, 0, 60, 30}),
                                                        "panel_s.png");
    TQSpriteImageView* v = TQSpriteImageView::create();
    ASSERT_TRUE(v->initWithSpriteFrameName("panel.png"));
    EXPECT_TRUE(v->isFrameMode());
    EXPECT_EQ(v->getContentSize(), Size(40, 20));
    v->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_EQ(v->getInnerSprite()->getSpriteFrame()->getRect(), eng::Rect(40, 0, 60, 30));
    // The view takes the size of the variant's frame, 60 by 30, instead of staying at 40 by 20.
    EXPECT_EQ(v->getContentSize(), Size(60, 30)) << "still touchable after a variant";
    v->loadSpriteTextureRemoveSuffix("_s", false);
    EXPECT_EQ(v->getInnerSprite()->getSpriteFrame()->getRect(), eng::Rect(0, 0, 40, 20));
}

// Gray has to reach two places: the state of the inner sprite, which shows the picture, and the
// program name that the view reports.
TEST_F(KitImageView, GraySwitchesTheInnerPicture) {
    TQSpriteImageView* v = TQSpriteImageView::create("ui/panel.png");
    v->setGrayEnabled(true);
    EXPECT_EQ(v->getInnerSprite()->getState(), eng::Scale9Sprite::State::Gray);
    EXPECT_EQ(v->getProgramName(), "gray");
    v->setGrayEnabled(false);
    EXPECT_EQ(v->getInnerSprite()->getState(), eng::Scale9Sprite::State::Normal);
}

// Each of these gives the view a new inner picture; the gray look and the blending set on the view stay.
TEST_F(KitImageView, GrayAndBlendingOutliveANewInnerPicture) {
    const eng::BlendFunc additive{1, 1};
    // The lambdas capture nothing, so they convert to plain function pointers. Each one gets the
    // view as its argument.
    struct Case {
        const char* name;
        void (*swap)(TQSpriteImageView&);
    } cases[] = {
        {"suffix variant", [](TQSpriteImageView& v) { v.loadSpriteTextureAddSuffix("_s", "", false); }},
        {"disabled picture",
         [](TQSpriteImageView& v) {
             v.setDisabledSpriteSuffix("_s", "");
             v.setEnabled(false);
         }},
        {"unload and reload",
         [](TQSpriteImageView& v) {
             v.unloadSpriteTexture();
             v.loadSpriteTexture(false);
         }},
        {"new file", [](TQSpriteImageView& v) { v.initWithFile("ui/big.png", true); }},
    };
    for (const Case& c : cases) {
        // A fresh view for each case, so that a suffix or a disabled state from one swap cannot
        // influence the next.
        TQSpriteImageView* v = TQSpriteImageView::create("ui/panel.png");
        v->setGrayEnabled(true);
        v->setBlendFunc(additive);
        // Compared by address to word the failure message. A case passes whether the swap reuses
        // the inner sprite or makes a new one, as long as the look is right.
        const eng::Scale9Sprite* before = v->getInnerSprite();
        c.swap(*v);
        EXPECT_TRUE(v->isGrayEnabled()) << c.name;
        EXPECT_EQ(v->getInnerSprite()->getState(), eng::Scale9Sprite::State::Gray)
            << c.name << (v->getInnerSprite() == before ? "" : " (new inner picture)");
        EXPECT_EQ(v->getInnerSprite()->getBlendFunc(), additive) << c.name;
    }
}

// Keeping is switched on before the size is set, so the copy has to take over the kept 120 by 70
// as well as the flag. If it were sized from its picture instead, it would be 40 by 20.
TEST_F(KitImageView, CloneCarriesSizeSlicingAndState) {
    TQSpriteImageView* v = TQSpriteImageView::create("ui/panel.png");
    v->keepContentSize(true);
    v->setContentSize({120, 70});
    v->setCapInsets({1, 2, 3, 4});
    v->setScale9Enabled(true);
    v->setColor({9, 8, 7});
    v->addChild(TQSpriteImageView::create("ui/big.png"));
    auto* copy = dynamic_cast<TQSpriteImageView*>(v->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), Size(120, 70));
    EXPECT_TRUE(copy->isKeepContentSize());
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_EQ(copy->getCapInsets(), eng::Rect(1, 2, 3, 4));
    EXPECT_EQ(copy->getInnerSprite()->getContentSize(), Size(120, 70));
    EXPECT_EQ(copy->getColor(), (eng::Color3B{9, 8, 7}));
    EXPECT_EQ(innerFile(copy), "ui/panel.png");
    EXPECT_EQ(copy->getChildrenCount(), 1u);
    // The clone builds an inner picture of its own. Copying the source's protected children as
    // well would leave two pictures under this node.
    EXPECT_EQ(copy->getProtectedNode()->getChildrenCount(), 1u) << "only its own inner picture";

    // Cloning an unloaded view must not trigger a load: the copy shows the placeholder too, yet
    // has the kept size.
    v->unloadSpriteTexture();
    auto* unloaded = dynamic_cast<TQSpriteImageView*>(v->clone(false, false));
    EXPECT_FALSE(unloaded->isSpriteLoaded());
    EXPECT_EQ(innerFile(unloaded), "base/none.png");
    EXPECT_EQ(unloaded->getContentSize(), Size(120, 70));
}

}  // namespace
