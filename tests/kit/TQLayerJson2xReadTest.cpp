// Reading version-2 layouts: the registry and child order, the keys every node shares, each node kind and its
// keys, panel backgrounds, the two-decimal cut, and files that are refused or carry odd values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/TQButton.h"
#include "kit/TQHScrollLayer.h"
#include "kit/TQLayerJson2x.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSpriteImageView.h"
#include "kit/TQVScrollLayer.h"
#include "platform/engine/data/Json.h"
#include "platform/engine/render/Label.h"
#include "platform/engine/render/LayerGradient.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/render/Scale9Sprite.h"
#include "platform/engine/render/TMXTiledMap.h"
#include "tests/kit/TQLayerJson2xFixture.h"

namespace {

using mivel::test::Layout2Fixture;

// load() of the base fixture keeps each layout until TearDown, so the plain pointers in these
// tests stay valid to the end of the test, also where two layouts are loaded.
class TQLayerJson2xRead : public Layout2Fixture {};

// Lists the keys by index, in the order the registry holds them and with repeated names kept,
// which a look-up by name could not show. Each key comes back as a pointer, so the index must stay
// below getSubNodeCount().
std::vector<std::string> keysOf(const TQLayerJson& layout) {
    std::vector<std::string> keys;
    for (int i = 0; i < layout.getSubNodeCount(); ++i)
        keys.push_back(*layout.getSubKeyByIndex(i));
    return keys;
}

TEST_F(TQLayerJson2xRead, RegistryListsBuiltNodesInPreOrderAndChildrenTakeZOrdersByTens) {
    TQLayerJson2x* layout = load("nodes.json");
    ASSERT_NE(layout, nullptr);
    // Pre-order puts a node ahead of its children and those ahead of its next sibling: panel, its
    // three children, then star. Both nodes named dup keep an entry of their own.
    const std::vector<std::string> expected = {
        "panel",  "inPanel1", "inPanel2",   "inPanel3",       "star", "layoutOnly", "keptChild",
        "skewed", "rotated",  "plainPanel", "missingPicture", "dup",  "dup"};
    EXPECT_EQ(keysOf(*layout), expected) << "editor-only and unknown kinds are dropped with their subtrees";
    for (int i = 0; i < layout->getSubNodeCount(); ++i)
        EXPECT_EQ(layout->getSubNodeByIndex(i)->getName(), *layout->getSubKeyByIndex(i));
    EXPECT_EQ(layout->getSubNode("dup")->getTag(), 1) << "the first of a name in pre-order";
    EXPECT_EQ(layout->getName(), "root") << "the root names the layout";
    EXPECT_EQ(layout->getTag(), 9);
    EXPECT_EQ(layout->getSubNodeIndexByKey("root"), -1) << "but is not registered";
    EXPECT_TRUE(eng::logContains("dropping a node of kind \"CheckBoxObjectData\"", "TQUtils"));

    struct Row {
        const char* name;
        int z;
    };
    // A node's number is ten times its place among the kept children of its parent, counted from
    // 1. star is the second under the root and gets 20; inPanel1 starts again at 10 inside panel.
    const Row rows[] = {{"panel", 10},    {"star", 20},       {"layoutOnly", 30},     {"skewed", 40},
                        {"rotated", 50},  {"plainPanel", 60}, {"missingPicture", 70}, {"inPanel1", 10},
                        {"inPanel2", 20}, {"inPanel3", 30},   {"keptChild", 10}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::Node* node = layout->getSubNode(row.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getLocalZOrder(), row.z) << "skipped children take no number";
        // The kit keeps a copy of the z-order for its own nodes. The conversion gives null for a
        // plain engine node, which has no such copy to compare.
        if (TQBase* kit = TQBase::convertToTQBase(node)) {
            EXPECT_EQ(kit->getSavedZOrder(), row.z);
        }
    }
    EXPECT_EQ(layout->getSubNode("inPanel3")->getParent(), layout->getSubNode("panel"));
}

TEST_F(TQLayerJson2xRead, SharedKeysApplyWithTheirDefaults) {
    TQLayerJson2x* layout = load("nodes.json");
    ASSERT_NE(layout, nullptr);
    struct Row {
        const char* name;
        int tag;
        eng::Vec2 anchor, position, scale;
        float skewX, skewY;
        eng::Color3B colour;
        int opacity;
        bool visible;
    };
    const eng::Color3B white = eng::Color3B::white();
    const Row rows[] = {
        // A missing anchor is (0, 0); positions are cut to two decimals toward zero.
        {"star", 3, {0, 0}, {1.23f, -1.23f}, {2, 0.5f}, 30, 30, {255, 0, 0}, 100, false},
        {"skewed", -1, {0, 0}, {0, 0}, {1, 1}, 30, 31, white, 255, true},   // skews 1 apart stay apart
        {"rotated", -1, {0, 0}, {0, 0}, {1, 1}, 45, 45, white, 255, true},  // no skew keys keep the rotation
        {"inPanel2", -1, {0, 0}, {0, 0}, {1, 1}, 0, 0, white, 255, true},
        {"panel", 5, {0.5f, 0.5f}, {100, 50}, {1, 1}, 0, 0, white, 255, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::Node* node = layout->getSubNode(row.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getTag(), row.tag);
        EXPECT_EQ(node->getAnchorPoint(), row.anchor);
        EXPECT_EQ(node->getPosition(), row.position);
        EXPECT_EQ(node->getScaleX(), row.scale.x);
        EXPECT_EQ(node->getScaleY(), row.scale.y);
        // A rotation shows up as two equal skews, which is why rotated expects 45 in both columns,
        // while skewed keeps 30 and 31.
        EXPECT_FLOAT_EQ(node->getRotationSkewX(), row.skewX);
        EXPECT_FLOAT_EQ(node->getRotationSkewY(), row.skewY);
        EXPECT_EQ(node->getColor(), row.colour);
        EXPECT_EQ(node->getOpacity(), row.opacity);
        EXPECT_EQ(node->isVisible(), row.visible);
        EXPECT_TRUE(node->isCascadeColorEnabled() && node->isCascadeOpacityEnabled());
        TQBase* kit = TQBase::convertToTQBase(node);
        ASSERT_NE(kit, nullptr);
        // The saved copy has to be taken after the position key is applied; taken earlier, it
        // would not hold star's (1.23, -1.23).
        EXPECT_EQ(kit->getSavedPosition(), row.position) << "placed children save their properties";
    }
}

TEST_F(TQLayerJson2xRead, PanelsHonourANonZeroAnchorAndClipToTheirSize) {
    TQLayerJson2x* layout = load("nodes.json");
    ASSERT_NE(layout, nullptr);
    TQLayer* panel = layout->getSubLayer("panel");
    ASSERT_NE(panel, nullptr);
    // The anchor (0.5, 0.5) has an effect on a layer's place only when the layer stops ignoring
    // it, so a non-zero anchor also has to clear this flag.
    EXPECT_FALSE(panel->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(panel->getContentSize(), eng::Size(200, 100));
    EXPECT_TRUE(panel->isClipAreaEnabled());
    // The rectangle starts at (0, 0) although the panel stands at (100, 50): it is in the panel's
    // own space, and so moves with the panel.
    EXPECT_EQ(panel->getClipArea(), eng::Rect(0, 0, 200, 100));
    EXPECT_FALSE(panel->isClipAreaInParentSpace());
    TQLayer* plain = layout->getSubLayer("plainPanel");
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->isIgnoreAnchorPointForPosition()) << "a zero anchor leaves a layer ignoring it";
    EXPECT_FALSE(plain->isClipAreaEnabled());
    EXPECT_EQ(layout->getContentSize(), eng::Size(1363, 768)) << "the root's keys apply to the layout";
}

TEST_F(TQLayerJson2xRead, ActionTagsUserStringsAndCallbackNamesWireKitAndPlainNodes) {
    TQLayerJson2x* layout = load("nodes.json");
    TQLayerJson2x* widgets = load("widgets.json");
    ASSERT_TRUE(layout && widgets);
    TQBase* panel = layout->getSubBase("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getAnimationActionTag(), 11);
    EXPECT_EQ(panel->getUserString(), "u1");
    // A callback name makes the panel clickable. Its touch area is the full 200 by 100 in its own
    // space; star, without a callback name, has neither.
    EXPECT_TRUE(panel->isClickAble());
    EXPECT_TRUE(panel->isTouchSwallowsTouches());
    EXPECT_FALSE(panel->getClickEffect());
    EXPECT_TRUE(panel->hasCustomizeTouchRect());
    EXPECT_TRUE(panel->isCustomizeTouchRectInNodeSpace());
    EXPECT_EQ(panel->getCustomizeTouchRect(), eng::Rect(0, 0, 200, 100));
    TQBase* star = layout->getSubBase("star");
    EXPECT_EQ(star->getAnimationActionTag(), 7);
    EXPECT_FALSE(star->isClickAble()) << "without a callback name";
    EXPECT_FALSE(star->hasCustomizeTouchRect());
    eng::Label* label = widgets->getSubLabel("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(TQActionTimeline::actionTagOf(label), 21) << "a plain node keeps it as its user data";
    EXPECT_EQ(widgets->getSubBase("ok")->getCustomizeTouchRect(), eng::Rect(0, 0, 60, 30));
}

TEST_F(TQLayerJson2xRead, SpritesReadPictureFlipsAndBlendingAndEditorRoles) {
    TQLayerJson2x* layout = load("nodes.json");
    ASSERT_NE(layout, nullptr);
    TQSprite* star = layout->getSubSprite("star");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getSpriteFileName(), "pic/w10h10.png");
    EXPECT_EQ(star->getContentSize(), eng::Size(10, 10));
    EXPECT_TRUE(star->isFlippedX());
    EXPECT_FALSE(star->isFlippedY()) << "only the literal true flips";
    EXPECT_EQ(star->getBlendFunc(), (eng::BlendFunc{770, 1}));
    EXPECT_EQ(layout->getSubSprite("inPanel1")->getBlendFunc(), eng::BlendFunc::alphaPremultiplied());

    // The typed getter gives null for a registered node of another class, so the same name is
    // asked for both ways here: as a node it exists, as a sprite it does not.
    eng::Node* layoutOnly = layout->getSubNode("layoutOnly");
    ASSERT_NE(layoutOnly, nullptr);
    EXPECT_EQ(layout->getSubSprite("layoutOnly"), nullptr) << "a plain node stands in for the sprite";
    EXPECT_EQ(layoutOnly->getContentSize(), eng::Size()) << "and reads no picture";
    EXPECT_EQ(layoutOnly->getPosition(), eng::Vec2(5, 6));
    // This differs from editor-only and unknown kinds, whose subtrees are dropped: a layout-only
    // sprite still places its children.
    EXPECT_EQ(layout->getSubNode("keptChild")->getParent(), layoutOnly) << "its children are still read";

    // The sprite stays so that its name, its z-order of 70 and its place in the registry still
    // hold; a skeleton or particle without a usable file leaves no node at all.
    TQSprite* missing = layout->getSubSprite("missingPicture");
    ASSERT_NE(missing, nullptr) << "a sprite whose picture is missing stays, empty";
    EXPECT_TRUE(eng::logContains("no picture pic/no_such.png for missingPicture", "TQUtils"));
}

TEST_F(TQLayerJson2xRead, ImageViewsAndButtonsReadTheirPicturesSizesAndTitles) {
    TQLayerJson2x* layout = load("widgets.json");
    ASSERT_NE(layout, nullptr);
    TQSpriteImageView* view = layout->getSubImageView("view");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), eng::Size(80, 30));
    EXPECT_TRUE(view->isScale9Enabled());
    // The insets name the middle part by corner and size, not by four margins: it begins at (5, 4)
    // and is 30 wide and 12 high.
    EXPECT_EQ(view->getCapInsets(), eng::Rect(5, 4, 30, 12));

    TQButton* ok = layout->getSubButton("ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getNormalFileName(), "pic/w40h20.png");
    EXPECT_EQ(ok->getSelectedExtra(), "pic/w10h10.png");
    EXPECT_EQ(ok->getDisabledExtra(), "pic/w10h10.png");
    EXPECT_EQ(ok->getContentSize(), eng::Size(60, 30)) << "a button keeps the size it was given";
    EXPECT_FALSE(ok->getClickEffect()) << "a pressed picture of its own replaces the pressed look";
    EXPECT_FALSE(ok->isEnabled());
    ASSERT_NE(ok->getTitleControl(), nullptr);
    EXPECT_EQ(ok->getTitleControl()->getString(), "OK");
    EXPECT_EQ(ok->getTitleControl()->getSystemFontSize(), 20);
    EXPECT_EQ(ok->getTitleControl()->getTextColor(), (eng::Color4B{1, 2, 3, 255}));

    TQButton* same = layout->getSubButton("same");
    ASSERT_NE(same, nullptr);
    // The expected value comes from a freshly created button, so the check still holds if the
    // kit's default changes.
    EXPECT_EQ(same->getClickEffect(), TQButton::create()->getClickEffect())
        << "a pressed picture equal to the normal one keeps the pressed look";
    EXPECT_TRUE(same->isEnabled());
    ASSERT_NE(same->getTitleControl(), nullptr);
    EXPECT_FALSE(same->getTitleControl()->isVisible()) << "an empty title is not shown";
}

TEST_F(TQLayerJson2xRead, LabelsTakeSizeAlignmentFontColourAndEffects) {
    TQLayerJson2x* layout = load("widgets.json");
    ASSERT_NE(layout, nullptr);
    eng::Label* label = layout->getSubLabel("label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Hi");
    EXPECT_EQ(label->getDimensions(), eng::Size(120, 40));
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlignment::Center);
    EXPECT_EQ(label->getVerticalAlignment(), eng::TextVAlignment::Bottom);
    EXPECT_EQ(label->getSystemFontSize(), 18);
    EXPECT_EQ(label->getTextColor(), (eng::Color4B{9, 8, 7, 255}));
    EXPECT_EQ(label->getColor(), eng::Color3B::white()) << "a label's colour key is its text colour";
    // The opacity goes to the node and not into the text colour, whose alpha is still 255 above.
    EXPECT_EQ(label->getOpacity(), 200);
    EXPECT_TRUE(label->isShadowEnabled());
    EXPECT_EQ(label->getShadowColor(), (eng::Color4B{0, 0, 255, 255}));
    EXPECT_EQ(label->getShadowOffset(), eng::Size(3, -2));

    eng::Label* plain = layout->getSubLabel("plainLabel");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getDimensions(), eng::Size()) << "a size without IsCustomSize is not applied";
    EXPECT_EQ(plain->getHorizontalAlignment(), eng::TextHAlignment::Right);
    EXPECT_EQ(plain->getVerticalAlignment(), eng::TextVAlignment::Top);
    EXPECT_EQ(plain->getSystemFontSize(), 14);
    EXPECT_FALSE(plain->isShadowEnabled());

    eng::Label* font = layout->getSubLabel("fontLabel");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getFontKind(), eng::Label::FontKind::TTF);
    EXPECT_EQ(font->getTTFConfig().fontSize, 16);
    EXPECT_TRUE(font->isOutlineEnabled());
    EXPECT_EQ(font->getOutlineColor(), (eng::Color4B{0, 255, 0, 255}));

    // System, TTF and bitmap fonts share the label class, so getSubLabel finds each of them and
    // the font kind tells them apart.
    eng::Label* digits = layout->getSubLabel("digits");
    ASSERT_NE(digits, nullptr);
    EXPECT_EQ(digits->getFontKind(), eng::Label::FontKind::BMFont);
    EXPECT_EQ(digits->getString(), "012");
}

TEST_F(TQLayerJson2xRead, SkeletonsParticlesAndTileMapsAreMadeFromTheirFiles) {
    TQLayerJson2x* layout = load("files.json");
    ASSERT_NE(layout, nullptr);
    struct Row {
        const char* name;
        const char* playing;  // on track 0; empty: nothing
        bool loop;
    };
    const Row rows[] = {{"hero", "aniIdle", true}, {"quiet", "", false}, {"once", "aniOnce", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TQSkeletonAnimation* skeleton = layout->getSubSkeleton(row.name);
        ASSERT_NE(skeleton, nullptr);
        EXPECT_EQ(skeleton->getAtlasFile(), "box.atlas") << "the atlas is named after the skeleton file";
        EXPECT_EQ(skeleton->getPlayingAnimationName(0), row.playing);
        // An empty name is false here, as its first character is the terminating zero. quiet plays
        // nothing, so it has no loop flag to ask for.
        if (*row.playing) {
            EXPECT_EQ(skeleton->isAnimationLoop(0), row.loop);
        }
    }
    TQSkeletonAnimation* hero = layout->getSubSkeleton("hero");
    ASSERT_NE(hero->getSkeleton().skin(), nullptr);
    EXPECT_EQ(hero->getAnimationActionTag(), 4);

    // No node is made without a skeleton file, so a look-up by this name gives null and the log
    // line tells why.
    EXPECT_EQ(layout->getSubNode("badSkeleton"), nullptr);
    EXPECT_TRUE(eng::logContains("skeleton badSkeleton names no .json file", "TQUtils"));
    // The skeleton is replaced by a plain node, as layout-only sprites are, so that underSkeleton
    // still has a parent to stand in.
    ASSERT_NE(layout->getSubNode("layoutSkeleton"), nullptr);
    EXPECT_EQ(layout->getSubSkeleton("layoutSkeleton"), nullptr);
    EXPECT_EQ(layout->getSubNode("underSkeleton")->getParent(), layout->getSubNode("layoutSkeleton"));

    eng::ParticleSystem* sparks = layout->getSubParticle("sparks");
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->getBlendFunc(), (eng::BlendFunc{770, 1}));
    // A particle system is an engine node without the kit's own action tag, so the tag is read
    // through the timeline's accessor, as for labels.
    EXPECT_EQ(TQActionTimeline::actionTagOf(sparks), 6);
    EXPECT_EQ(layout->getSubNode("noParticle"), nullptr);
    EXPECT_TRUE(eng::logContains("no node of type 11 for noParticle", "TQUtils"));

    eng::TMXTiledMap* map = layout->getSubTMXTiledMap("map");
    ASSERT_NE(map, nullptr);
    // The size is counted in tiles, not in points: 3 across and 2 down.
    EXPECT_EQ(map->getMapSize(), eng::Size(3, 2));
}

TEST_F(TQLayerJson2xRead, ScrollViewsTakeTheirDirectionKeyAndArrangeTheirChildren) {
    TQLayerJson2x* layout = load("files.json");
    ASSERT_NE(layout, nullptr);
    // The getter returns the common base class, so the direction chosen while reading is told from
    // the class the cast accepts.
    auto* hlist = dynamic_cast<TQHScrollLayer*>(layout->getSubScrollLayer("hlist"));
    ASSERT_NE(hlist, nullptr);
    EXPECT_TRUE(hlist->isBuiltFromSubNodes());
    EXPECT_EQ(hlist->getItemCount(), 2);
    EXPECT_TRUE(hlist->isClipAreaEnabled());
    EXPECT_FALSE(hlist->isPageMode());

    auto* vlist = dynamic_cast<TQVScrollLayer*>(layout->getSubScrollLayer("vlist"));
    ASSERT_NE(vlist, nullptr);
    // The first child's top (60 + 10) sticks out 20 points above the 50 points of the list.
    EXPECT_EQ(layout->getSubNode("v1")->getPositionY(), 40);
    EXPECT_EQ(layout->getSubNode("v2")->getPositionY(), 10);
    // v1 was moved from 60 down to 40, so that its top, 40 + 10, meets the list's 50. The saved
    // position has to follow, or it would still describe the place before arranging.
    EXPECT_EQ(layout->getSubBase("v1")->getSavedPosition().y, 40);

    EXPECT_NE(dynamic_cast<TQHScrollLayer*>(layout->getSubScrollLayer("notVertical")), nullptr)
        << "a scroll view's direction key is ScrollDirectionType";

    TQScrollLayer* pages = layout->getSubScrollLayer("pages");
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(pages->isPageMode());
    // The background hangs under the protected node, apart from the layer's ordinary children. The
    // assertion comes first because the next line follows that node's pointer.
    ASSERT_TRUE(pages->hasProtectedNode());
    EXPECT_NE(pages->getProtectedNode()->getChildByTag(TQLayerJson2x::kBackgroundTag), nullptr);
}

TEST_F(TQLayerJson2xRead, PanelBackgroundsSitCentredInTheProtectedNode) {
    TQLayerJson2x* layout = load("backgrounds.json");
    ASSERT_NE(layout, nullptr);
    enum class Kind { Colour, Gradient, NineSlice, Picture };
    struct Row {
        const char* name;
        std::vector<Kind> kinds;  // in drawing order
    };
    const Row rows[] = {
        {"colour", {Kind::Colour}},
        {"gradient", {Kind::Gradient}},
        {"nine", {Kind::NineSlice}},
        {"picture", {Kind::Picture}},
        {"both", {Kind::Colour, Kind::Picture}},
        {"missing", {}},
        {"none", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TQLayer* panel = layout->getSubLayer(row.name);
        ASSERT_NE(panel, nullptr);
        // The protected node is there exactly when a background was made, so a panel whose picture
        // cannot be found ends up like a panel that asks for none.
        ASSERT_EQ(panel->hasProtectedNode(), !row.kinds.empty());
        if (row.kinds.empty()) continue;
        const auto& backgrounds = panel->getProtectedNode()->getChildren();
        ASSERT_EQ(backgrounds.size(), row.kinds.size());
        eng::Size size = panel->getContentSize();
        for (size_t i = 0; i < backgrounds.size(); ++i) {
            eng::Node* background = backgrounds[i];
            EXPECT_EQ(background->getTag(), TQLayerJson2x::kBackgroundTag);
            // Both backgrounds of one panel share z-order 0, so the order of adding decides which
            // is in front: the colour first, then the picture over it.
            EXPECT_EQ(background->getLocalZOrder(), 0);
            EXPECT_EQ(background->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
            // Layers ignore their anchor unless told otherwise. If that stayed so, a colour layer
            // would start at the panel's centre instead of being centred on it.
            EXPECT_FALSE(background->isIgnoreAnchorPointForPosition());
            EXPECT_EQ(background->getPosition(), eng::Vec2(size.width / 2, size.height / 2));
            switch (row.kinds[i]) {
                case Kind::Colour:
                    EXPECT_NE(dynamic_cast<eng::LayerColor*>(background), nullptr);
                    // A gradient layer is also a colour layer, so the first cast alone would
                    // accept a gradient here.
                    EXPECT_EQ(dynamic_cast<eng::LayerGradient*>(background), nullptr);
                    EXPECT_EQ(background->getContentSize(), size);
                    break;
                case Kind::Gradient:
                    EXPECT_NE(dynamic_cast<eng::LayerGradient*>(background), nullptr);
                    EXPECT_EQ(background->getContentSize(), size);
                    break;
                case Kind::NineSlice:
                    EXPECT_NE(dynamic_cast<eng::Scale9Sprite*>(background), nullptr);
                    break;
                case Kind::Picture:
                    EXPECT_NE(dynamic_cast<eng::Sprite*>(background), nullptr);
                    break;
            }
        }
    }
    auto* colour = dynamic_cast<eng::LayerColor*>(
        layout->getSubLayer("colour")->getProtectedNode()->getChildByTag(TQLayerJson2x::kBackgroundTag));
    EXPECT_EQ(colour->getColor(), (eng::Color3B{10, 20, 30}));
    EXPECT_EQ(colour->getOpacity(), 128);
    auto* gradient = dynamic_cast<eng::LayerGradient*>(
        layout->getSubLayer("gradient")->getProtectedNode()->getChildByTag(TQLayerJson2x::kBackgroundTag));
    EXPECT_EQ(gradient->getStartColor(), (eng::Color3B{255, 0, 0}));
    EXPECT_EQ(gradient->getEndColor(), (eng::Color3B{0, 0, 255}));
    // The vector gives the direction of the change: (1, 0) runs along x, from the red start to the
    // blue end.
    EXPECT_EQ(gradient->getVector(), eng::Vec2(1, 0));
    EXPECT_EQ(gradient->getOpacity(), 200);
    auto* nine = dynamic_cast<eng::Scale9Sprite*>(
        layout->getSubLayer("nine")->getProtectedNode()->getChildByTag(TQLayerJson2x::kBackgroundTag));
    EXPECT_TRUE(nine->isScale9Enabled());
    EXPECT_EQ(nine->getCapInsets(), eng::Rect(2, 3, 10, 8));
    EXPECT_EQ(nine->getPreferredSize(), eng::Size(80, 60));
    EXPECT_TRUE(eng::logContains("no background pic/no_such.png for missing", "TQUtils"));
}

TEST_F(TQLayerJson2xRead, ReadingAgainReplacesTheRootBackgrounds) {
    TQLayerJson2x* layout = load("root_background.json");
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(layout->hasProtectedNode());
    EXPECT_EQ(layout->getProtectedNode()->getChildrenCount(), 2u) << "the colour and the picture";
    // The same object is read a second time. Backgrounds live under the protected node, outside
    // the ordinary children, so clearing the children and the registry alone would leave the first
    // pair in place.
    ASSERT_TRUE(layout->initFromJsonFile("root_background.json"));
    EXPECT_EQ(layout->getProtectedNode()->getChildrenCount(), 2u) << "not a second pair over the first";
    EXPECT_EQ(layout->getChildrenCount(), 1u);
    EXPECT_EQ(layout->getSubNodeCount(), 1);
}

TEST_F(TQLayerJson2xRead, Round2CutsTowardZeroOnTheDecimalWritten) {
    struct Row {
        double written;
        float read;
    };
    // The cut works on hundredths: 1.239 is 123.9 of them and keeps 123. In binary 0.29 * 100
    // comes out just below 29, so plain truncation would give 0.28; the cut must take such a value
    // as 29 and still turn 99.9 into 99.
    const Row rows[] = {
        {1.239, 1.23f},
        {-1.239, -1.23f},
        {0.29, 0.29f},
        {-0.29, -0.29f},
        {0.53, 0.53f},
        {2, 2},
        {0.999, 0.99f},
        {-0.005, 0},
        {0.28999999165534973, 0.29f},   // 0.29 as a single-precision value printed in full
        {100.52999877929688, 100.53f},  // the same for 100.53
        {1363.29, 1363.29f},
    };
    // The comparison is exact, so the result has to be the same float as the literal and not
    // merely close to it.
    for (const Row& row : rows)
        EXPECT_EQ(TQLayerJson2x::round2(row.written), row.read) << row.written;

    // The fallback 7 cannot be mistaken for 0.29, so it shows that the string, the null and the
    // missing key were each passed over.
    auto doc = eng::JsonDocument::parse(R"({"a": 0.29, "b": "0.29", "c": null})");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(TQLayerJson2x::Json_getFloatRound2(doc->root(), "A", 7), 0.29f) << "keys match in any case";
    EXPECT_EQ(TQLayerJson2x::Json_getFloatRound2(doc->root(), "b", 7), 7) << "only numbers are read";
    EXPECT_EQ(TQLayerJson2x::Json_getFloatRound2(doc->root(), "c", 7), 7);
    EXPECT_EQ(TQLayerJson2x::Json_getFloatRound2(doc->root(), "d", 7), 7);
}

TEST_F(TQLayerJson2xRead, RootOfAnUnknownKindKeepsItsDefaultsButReadsItsChildren) {
    TQLayerJson2x* layout = load("root_unknown.json");
    ASSERT_NE(layout, nullptr);
    // Below the root an unknown kind takes its subtree with it. The root cannot be dropped, so
    // here just its own keys are skipped: neither tag 4 nor the 10 by 10 size arrives.
    EXPECT_NE(layout->getTag(), 4);
    EXPECT_NE(layout->getContentSize(), eng::Size(10, 10));
    EXPECT_EQ(keysOf(*layout), std::vector<std::string>{"kept"});
}

TEST_F(TQLayerJson2xRead, CreateChoosesTheVersion2ReaderWithoutAWidgetTree) {
    TQLayerJson* layout = TQLayerJson::create("nodes.json");
    ASSERT_NE(layout, nullptr);
    // This layout does not come from load(), so the test holds its own reference.
    eng::RefPtr<TQLayerJson> held(layout);
    EXPECT_NE(dynamic_cast<TQLayerJson2x*>(layout), nullptr);
    EXPECT_EQ(layout->getJsonFileName(), "nodes.json");
    // Index 4 follows from pre-order, counted from 0: panel, its three children, then star.
    EXPECT_EQ(layout->getSubNodeIndexByKey("star"), 4);
}

TEST_F(TQLayerJson2xRead, FilesThatAreNotVersion2LayoutsAreRefusedWithALogLine) {
    struct Row {
        const char* file;
        const char* logged;
    };
    // The first two rows fail before there is a document; in the other three the text is JSON but
    // the object path is not there, each reported with the file name.
    const Row rows[] = {
        {"no_such.json", "no layout file no_such.json"},
        {"malformed.json", "malformed.json is not JSON"},
        {"no_content.json", "no_content.json has no \"Content\".\"Content\".\"ObjectData\" object"},
        {"no_object_data.json", "no_object_data.json has no \"Content\".\"Content\".\"ObjectData\" object"},
        {"not_an_object.json", "not_an_object.json has no \"Content\".\"Content\".\"ObjectData\" object"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        // Cleared for each file, so that the line found below was written for this refusal.
        eng::clearLogLines();
        EXPECT_EQ(TQLayerJson2x::create(row.file), nullptr);
        EXPECT_TRUE(eng::logContains(row.logged, "TQUtils"));
        // The general factory must refuse the file too. It comes after the log check, which would
        // otherwise not tell whose line it found.
        EXPECT_EQ(TQLayerJson::create(row.file), nullptr);
    }
}

TEST_F(TQLayerJson2xRead, ValuesOfTheWrongTypeReadAsDefaultsWithALogLineForTheTimeline) {
    // show() puts the layout into the running scene, so the steps at the end do advance its
    // actions.
    TQLayerJson2x* layout = show("odd_values.json");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getName(), "");
    EXPECT_EQ(layout->getPosition(), eng::Vec2());
    EXPECT_EQ(layout->getScaleX(), 1);
    EXPECT_EQ(layout->getOpacity(), 255) << "opacities are clamped";
    EXPECT_EQ(layout->getSubNodeCount(), 0);
    TQActionTimeline* timeline = layout->getActionTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getTimeSpeed(), 1);
    EXPECT_TRUE(eng::logContains("a timeline speed of -3 is taken as 1", "TQUtils"));
    ASSERT_NE(timeline->getAnimationInfo("neg"), nullptr);
    // Taken as written, the segment would last -40 - 5 = -45; it has to become 0, not a negative
    // duration.
    EXPECT_EQ(timeline->getAnimationDuration("neg"), 0) << "a segment ending before its start is empty";
    EXPECT_TRUE(eng::logContains("segment neg ends (-40) before it starts (5)", "TQUtils"));
    EXPECT_NE(layout->playAllAnimation(true, true, nullptr, {}), nullptr);
    // No check follows: playing the empty segment for three steps has to run through without
    // failing.
    harness->step(3);
}

}  // namespace
