// Kit layers: the hit area from kit children, forwarding loads and variants, nested and disabled clipping,
// captures, clones and tile grids.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/TQLayer.h"
#include "kit/TQLayerTile.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/render/Scale9Sprite.h"
#include "platform/engine/render/SpriteBatchNode.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/PictureFixture.h"

namespace {

using eng::Rect;
using eng::ScissorBox;
using eng::Vec2;

// Builds small scenes of kit layers in a headless harness and checks what can be read back: rects,
// click counts, texture names, and the scissor state recorded with the backend's draws. The
// pictures written in SetUp fix the numbers the tests expect, such as the 50 by 50 hit boxes. Most
// scenes start from addLayer, and the nested and disabled clipping tests compare the list from
// scissors(), which holds picture names in draw order. That list describes drawn frames, so a
// scene must be stepped before it is read.
class KitLayer : public mivel::test::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        writePicture("ui/ok.png", 50, 50);
        writePicture("ui/ok_s.png", 52, 52);
        writePicture("ui/inner.png", 10, 10);
        writePicture("ui/outer.png", 10, 10);
        writePicture("ui/after.png", 10, 10);
        writePicture("tile.png", 30, 20);
    }
    // The expected rects treat `position` as the layer's lower left corner: a layer at (200, 100)
    // shifts its clip area by exactly that much. The default size is deliberately wider than the
    // children used here, so a hit area taken from the children differs from one taken from the
    // layer.
    TQLayer* addLayer(eng::Node* parent, Vec2 position, eng::Size size = {1000, 300}) {
        TQLayer* layer = TQLayer::create();
        layer->setPosition(position);
        layer->setContentSize(size);
        parent->addChild(layer);
        return layer;
    }
    // The scissor state each picture was drawn under in the last frame (or capture).
    static std::vector<std::pair<std::string, eng::ScissorState>> scissors(bool intoTarget) {
        std::vector<std::pair<std::string, eng::ScissorState>> out;
        for (const auto& draw : backend().draws()) {
            // A draw with a target went into a capture and one without went to the screen.
            // Comparing that with `intoTarget` keeps one of the two groups, and the order within
            // it stays the draw order.
            if ((draw.target != nullptr) == intoTarget) out.emplace_back(fileOf(draw.texture), draw.scissor);
        }
        return out;
    }
};

TEST_F(KitLayer, HitAreaIsTheUnionOfKitChildren) {
    struct Case {
        const char* name;
        enum { KitSprite, HiddenKitSprite, PlainSprite, Nothing } content;
        // The child covers 100 to 150 on both axes, so (125, 125) hits it, while (600, 150) lies
        // outside it but still inside the 1000 by 300 layer. Only a layer that falls back to its
        // own size answers both taps.
        bool insideSprite, besideSprite;  // clicks expected at (125, 125) and at (600, 150)
    } cases[] = {
        {"kit child", Case::KitSprite, true, false},
        {"hidden kit child still counts", Case::HiddenKitSprite, true, false},
        {"plain child only", Case::PlainSprite, true, true},
        {"no child", Case::Nothing, true, true},
    };
    for (const Case& c : cases) {
        TQLayer* layer = addLayer(harness->scene(), {0, 0});
        eng::Sprite* child = nullptr;
        if (c.content == Case::PlainSprite) child = eng::Sprite::create("ui/ok.png");
        if (c.content == Case::KitSprite || c.content == Case::HiddenKitSprite)
            child = TQSprite::create("ui/ok.png");
        if (child) {
            // With the anchor in the corner, position (100, 100) is the child's lower left corner
            // and its box is exactly (100, 100, 50, 50).
            child->setAnchorPoint({0, 0});
            child->setPosition(100, 100);
            child->setVisible(c.content != Case::HiddenKitSprite);
            layer->addChild(child);
        }
        int clicks = 0;
        // The handler holds a reference to this iteration's `clicks`, so the layer has to leave
        // the scene before the iteration ends.
        layer->setOnClick([&](eng::Node*, TQTouchEvent*) { ++clicks; });
        harness->tap({125, 125});
        EXPECT_EQ(clicks, c.insideSprite ? 1 : 0) << c.name;
        harness->advance(0.3);
        harness->tap({600, 150});
        // The count runs on from the first tap, hence the sum: a kit child gives 1 + 0, a plain
        // child or none gives 1 + 1.
        EXPECT_EQ(clicks, (c.insideSprite ? 1 : 0) + (c.besideSprite ? 1 : 0)) << c.name;
        bool kitChild = c.content == Case::KitSprite || c.content == Case::HiddenKitSprite;
        EXPECT_EQ(layer->getContentRectInWorld(), kitChild ? Rect(100, 100, 50, 50) : Rect(0, 0, 1000, 300))
            << c.name;
        // Without this the layers of earlier cases would stay in the scene and overlap the next
        // one under the same tap points.
        layer->removeFromParent();
        harness->advance(0.3);
    }
}

TEST_F(KitLayer, HitAreaInNodeSpaceAndScaledSize) {
    eng::Node* parent = eng::Node::create();
    parent->setScale(2);
    harness->scene()->addChild(parent);
    TQLayer* layer = addLayer(parent, {10, 10});
    auto* a = TQSprite::create("ui/ok.png");
    a->setAnchorPoint({0, 0});
    a->setPosition(100, 0);
    auto* b = TQSprite::create("ui/ok.png");
    b->setAnchorPoint({0, 0});
    b->setPosition(0, 200);
    layer->addChild(a);
    layer->addChild(b);
    // In the layer's space the children cover (100, 0, 50, 50) and (0, 200, 50, 50), and their
    // union is (0, 0, 150, 250), empty middle included. The parent's scale of 2 doubles that to
    // 300 by 500 and moves the origin from (10, 10) to (20, 20).
    EXPECT_EQ(layer->getContentRectInWorld(), Rect(20, 20, 300, 500));
    EXPECT_EQ(layer->getContentRectInNode(), Rect(0, 0, 150, 250));
    EXPECT_EQ(layer->getContentScaleSize(), eng::Size(300, 500));
    // The self rects come from the content size and ignore the children: 1000 by 300 in the node's
    // space, 2000 by 600 in the world.
    EXPECT_EQ(layer->getSelfRectInNode(), Rect(0, 0, 1000, 300));
    EXPECT_EQ(layer->getSelfRectInWorld(), Rect(20, 20, 2000, 600));
}

TEST_F(KitLayer, LoadingAndVariantsGoToKitChildren) {
    TQLayer* layer = addLayer(harness->scene(), {0, 0});
    auto* kit = TQSprite::create("ui/ok.png");
    auto* plain = eng::Sprite::create("ui/ok.png");
    layer->addChild(kit);
    layer->addChild(plain);

    // Unloading hides the layer itself and swaps the kit child's texture for the placeholder; the
    // plain sprite keeps its picture. Loading again has to bring back ui/ok.png, a name the
    // placeholder texture no longer tells.
    layer->unloadSpriteTexture();
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(fileOf(kit->getTexture()), "base/none.png");
    EXPECT_EQ(fileOf(plain->getTexture()), "ui/ok.png");
    layer->loadSpriteTexture(false);
    EXPECT_TRUE(layer->isVisible());
    EXPECT_EQ(fileOf(kit->getTexture()), "ui/ok.png");

    // The suffix goes in before the extension, turning ok.png into ok_s.png, and removing it leads
    // back to the first name.
    layer->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_EQ(fileOf(kit->getTexture()), "ui/ok_s.png");
    layer->loadSpriteTextureRemoveSuffix("_s", false);
    EXPECT_EQ(fileOf(kit->getTexture()), "ui/ok.png");
}

TEST_F(KitLayer, NestedClipAreasIntersect) {
    struct Case {
        const char* name;
        Rect innerClip;
        bool innerInParentSpace;
        float innerScale;
        // The outer clip spans 100..500 by 100..400. In the first row the inner clip, moved by the
        // layer's (200, 100), spans 300..700 by 200..500, which leaves 300..500 by 200..400. In
        // the last row the 1000 by 300 layer shrinks about its centre (700, 250), so its corner
        // moves to (450, 175); the clip becomes 200 by 150 there and the outer edge at 500 cuts
        // its width to 50.
        ScissorBox inner;  // what the inner layer's picture is drawn under
    } cases[] = {
        {"overlap", {100, 100, 400, 300}, false, 1, {300, 200, 200, 200}},
        {"apart: nothing shows", {900, 500, 50, 50}, false, 1, {0, 0, 0, 0}},
        {"in the parent's space", {150, 150, 100, 100}, true, 1, {150, 150, 100, 100}},
        {"follows the layer's scale (about its centre)", {0, 0, 400, 300}, false, 0.5f, {450, 175, 50, 150}},
    };
    for (const Case& c : cases) {
        eng::Node* root = eng::Node::create();
        harness->scene()->addChild(root);
        TQLayer* outer = addLayer(root, {0, 0});
        outer->setClipArea({100, 100, 400, 300});
        TQLayer* inner = addLayer(outer, {200, 100});
        inner->setScale(c.innerScale);
        inner->setClipArea(c.innerClip, c.innerInParentSpace);
        inner->addChild(TQSprite::create("ui/inner.png"));
        outer->addChild(TQSprite::create("ui/outer.png"), 1);
        // This picture is drawn after both layers and must have no scissor, which shows that the
        // outer layer's clip ends with the layer.
        root->addChild(TQSprite::create("ui/after.png"), 1);
        harness->step();

        using State = eng::ScissorState;
        // The middle entry checks that the outer clip is back in force once the inner layer is
        // done. Where the areas lie apart, the scissor stays on with an empty box; switching it
        // off would show the whole picture.
        auto expected =
            std::vector<std::pair<std::string, State>>{{"ui/inner.png", {true, c.inner}},
                                                       {"ui/outer.png", {true, {100, 100, 400, 300}}},
                                                       {"ui/after.png", {}}};
        EXPECT_EQ(scissors(false), expected) << c.name;
        root->removeFromParent();
    }
}

TEST_F(KitLayer, ClipOffDrawsUnclipped) {
    TQLayer* layer = addLayer(harness->scene(), {0, 0});
    layer->setClipArea({0, 0, 10, 10});
    // The area is set first and then switched off, so a stored clip area alone must not clip.
    layer->setClipEnabled(false);
    layer->addChild(TQSprite::create("ui/inner.png"));
    harness->step();
    EXPECT_EQ(scissors(false),
              (std::vector<std::pair<std::string, eng::ScissorState>>{{"ui/inner.png", {}}}));
}

// A capture draws the scene into a picture of its own placement; the clip areas go with it.
TEST_F(KitLayer, CapturesClipInThePicturesSpace) {
    struct Case {
        eng::Size frame;
        bool frameSizeCapture;
        // The overlap is (300, 200, 200, 200) in scene units, and a frame of twice the size
        // doubles it on screen. The capture starts at (50, 50), which gives (250, 150, 200, 200)
        // in the picture; a frame-size capture doubles that as well, to (500, 300, 400, 400).
        ScissorBox screen, picture;
    } cases[] = {
        {{1363, 768}, false, {300, 200, 200, 200}, {250, 150, 200, 200}},
        {{2726, 1536}, false, {600, 400, 400, 400}, {250, 150, 200, 200}},
        {{2726, 1536}, true, {600, 400, 400, 400}, {500, 300, 400, 400}},
    };
    for (const Case& c : cases) {
        // Assigning alone would construct the new harness while the old one still exists; the
        // reset destroys the old one first.
        harness.reset();
        harness = std::make_unique<mivel::test::Harness>(eng::HeadlessOptions{.frameSize = c.frame});
        TQLayer* outer = addLayer(harness->scene(), {0, 0});
        outer->setClipArea({100, 100, 400, 300});
        TQLayer* inner = addLayer(outer, {200, 100});
        inner->setClipArea({100, 100, 400, 300});
        inner->addChild(eng::LayerColor::create({255, 0, 0, 255}, 1363, 768));
        harness->step();
        ASSERT_EQ(backend().draws().size(), 1u);
        EXPECT_EQ(backend().draws()[0].scissor, (eng::ScissorState{true, c.screen}));

        ASSERT_NE(TQUtils::captureScreen(harness->scene(), {50, 50, 600, 400}, c.frameSizeCapture), nullptr);
        const auto& draws = backend().draws();
        // The capture's draw is added behind the frame's own, so index 0 is still the screen and
        // index 1 is the picture.
        ASSERT_EQ(draws.size(), 2u);
        EXPECT_NE(draws[1].target, nullptr);
        EXPECT_EQ(draws[1].scissor, (eng::ScissorState{true, c.picture}))
            << c.frame.width << c.frameSizeCapture;
    }
}

TEST_F(KitLayer, CloneKeepsSizeClipAndChildren) {
    TQLayer* layer = addLayer(harness->scene(), {5, 6}, {70, 80});
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setClipArea({1, 2, 3, 4}, true);
    layer->addChild(TQSprite::create("ui/ok.png"));
    layer->addChild(eng::Sprite::create("ui/ok.png"));
    // The second argument decides whether plain children are copied. With false, only the kit
    // sprite of the two children arrives.
    auto* copy = dynamic_cast<TQLayer*>(layer->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), eng::Size(70, 80));
    EXPECT_FALSE(copy->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(copy->getPosition(), Vec2(5, 6));
    EXPECT_TRUE(copy->isClipAreaEnabled());
    EXPECT_EQ(copy->getClipArea(), Rect(1, 2, 3, 4));
    EXPECT_TRUE(copy->isClipAreaInParentSpace());
    EXPECT_EQ(copy->getChildrenCount(), 1u) << "plain children only when asked";
    EXPECT_EQ(copy->getTQInstanceType(), 2);
}

// A panel's nine-slice background sits in the protected node; a plain nine-slice child beside it.
TEST_F(KitLayer, CloneCopiesPlainNineSliceSprites) {
    TQLayer* layer = addLayer(harness->scene(), {0, 0}, {70, 80});
    // Both parents get a sprite with the same tag, so the copy has to keep the protected node's
    // children apart from the ordinary ones.
    for (eng::Node* parent :
         {static_cast<eng::Node*>(layer->getProtectedNode()), static_cast<eng::Node*>(layer)}) {
        eng::Scale9Sprite* nine = eng::Scale9Sprite::create("ui/ok.png", {1, 2, 3, 4});
        ASSERT_NE(nine, nullptr);
        // This differs from the picture's 50 by 50, so a copy that only reloaded the picture would
        // have the wrong size.
        nine->setPreferredSize({70, 80});
        nine->setBlendFunc({1, 1});
        nine->setPosition(35, 40);
        parent->addChild(nine, 0, 32020);
    }
    auto* copy = dynamic_cast<TQLayer*>(layer->clone(false, true));
    ASSERT_NE(copy, nullptr);
    for (eng::Node* parent :
         {static_cast<eng::Node*>(copy->getProtectedNode()), static_cast<eng::Node*>(copy)}) {
        // Exactly one child on either side rules out a sprite that was copied twice or put under
        // the wrong parent.
        ASSERT_EQ(parent->getChildrenCount(), 1u);
        auto* nine = dynamic_cast<eng::Scale9Sprite*>(parent->getChildByTag(32020));
        ASSERT_NE(nine, nullptr);
        EXPECT_EQ(fileOf(nine->getTexture()), "ui/ok.png");
        EXPECT_EQ(nine->getContentSize(), eng::Size(70, 80));
        EXPECT_EQ(nine->getCapInsets(), Rect(1, 2, 3, 4));
        EXPECT_TRUE(nine->isScale9Enabled());
        EXPECT_EQ(nine->getBlendFunc(), (eng::BlendFunc{1, 1}));
        EXPECT_EQ(nine->getPosition(), Vec2(35, 40));
    }
}

TEST_F(KitLayer, TileGridAndItsHitArea) {
    TQLayerTile* tiles = TQLayerTile::create("tile.png", 2, 3, 2);
    ASSERT_NE(tiles, nullptr);
    tiles->setPosition(100, 50);
    harness->scene()->addChild(tiles);
    // The picture is 30 by 20 and a tile comes out at 60 by 40, twice that. Three columns of 60
    // and two rows of 40 make the grid 180 by 80.
    EXPECT_EQ(tiles->getOneTileWidth(), 60);
    EXPECT_EQ(tiles->getOneTileHeight(), 40);
    EXPECT_EQ(tiles->getTileWidth(), 180);
    EXPECT_EQ(tiles->getTileHeight(), 80);
    EXPECT_EQ(tiles->getTileSpriteFileName(), "tile.png");
    std::vector<Vec2> positions;
    for (eng::Node* tile : tiles->getBatchNode()->getChildren())
        positions.push_back(tile->getPosition());
    // Tiles are added column by column, from the bottom up within a column.
    EXPECT_EQ(positions, (std::vector<Vec2>{{0, 0}, {0, 40}, {60, 0}, {60, 40}, {120, 0}, {120, 40}}));
    EXPECT_EQ(tiles->getContentRectInWorld(), Rect(100, 50, 180, 80));
    harness->step();
    EXPECT_EQ(backend().draws().size(), 1u) << "one batch";
    // A picture that can't be found yields null, not an empty grid, so callers have to check the
    // result.
    EXPECT_EQ(TQLayerTile::create("missing.png", 1, 1, 1), nullptr);
}

}  // namespace
