// The registry of a layout: typed look-ups, index helpers, adding, setting, removing and replacing sub-nodes,
// wiring clicks, and entries whose node left the tree behind the registry's back.
#include <gtest/gtest.h>

#include <string>

#include "kit/TQButton.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Label.h"
#include "tests/kit/TQLayerJsonFixture.h"

namespace {

using mivel::test::LayoutFixture;

// Exercises the ordered list of key and node entries that a layout keeps beside its node tree. A
// key may occur more than once and a look-up takes the first match; an entry holds its own
// reference, so it can outlast the node's place in the tree. Tests that need running actions or
// touches put the layout into the scene with show, the others keep it detached with load. Expected
// indexes such as 1 for "centre" and 2 for "corner" follow from the entry order in tree.json.
class TQLayerJsonRegistry : public LayoutFixture {};

TEST_F(TQLayerJsonRegistry, TypedLookUpsAnswerNullForAnotherType) {
    TQLayerJson1x* layout = load("tree.json");
    ASSERT_NE(layout, nullptr);
    struct Row {
        const char* key;
        bool sprite, layer, label, skeleton, kit;
    };
    // A label is found by getSubLabel but not by getSubBase, so "title" has kit false, while
    // "hero" answers both as a skeleton and as a kit node. "nosuch" must give null throughout, the
    // same answer as a wrong type.
    const Row rows[] = {
        {"box", false, true, false, false, true},      {"centre", true, false, false, false, true},
        {"title", false, false, true, false, false},   {"hero", false, false, false, true, true},
        {"nosuch", false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(layout->getSubSprite(row.key) != nullptr, row.sprite);
        EXPECT_EQ(layout->getSubLayer(row.key) != nullptr, row.layer);
        EXPECT_EQ(layout->getSubLabel(row.key) != nullptr, row.label);
        EXPECT_EQ(layout->getSubSkeleton(row.key) != nullptr, row.skeleton);
        EXPECT_EQ(layout->getSubBase(row.key) != nullptr, row.kit);
        EXPECT_EQ(layout->getSubButton(row.key), nullptr);
        EXPECT_EQ(layout->getSubLayerJson(row.key), nullptr);
        EXPECT_EQ(layout->getSubParticle(row.key), nullptr);
        EXPECT_EQ(layout->getSubTMXTiledMap(row.key), nullptr);
    }
}

TEST_F(TQLayerJsonRegistry, IndexHelpersAnswerNothingOutOfRange) {
    TQLayerJson1x* layout = load("tree.json");
    ASSERT_NE(layout, nullptr);
    int count = layout->getSubNodeCount();
    EXPECT_EQ(layout->getSubNodeByIndex(-1), nullptr);
    // The count is the first index past the end, so it has to be refused just like -1.
    EXPECT_EQ(layout->getSubNodeByIndex(count), nullptr);
    EXPECT_FALSE(layout->getSubKeyByIndex(count).has_value());
    EXPECT_EQ(layout->getSubKeyByIndex(1), "centre");
    EXPECT_EQ(layout->getSubKeyByNode(layout->getSubNode("corner")), "corner");
    // The layout is not an entry of its own registry, so asking for its key gives an empty
    // optional, as null does.
    EXPECT_FALSE(layout->getSubKeyByNode(layout).has_value());
    EXPECT_FALSE(layout->getSubKeyByNode(nullptr).has_value());
}

TEST_F(TQLayerJsonRegistry, AddAppendsAndSetReplacesTheFirstEntry) {
    TQLayerJson1x* layout = load("tree.json");
    ASSERT_NE(layout, nullptr);
    int count = layout->getSubNodeCount();
    eng::Node* extra = eng::Node::create();
    layout->addSubNode("centre", extra);
    EXPECT_EQ(layout->getSubNodeCount(), count + 1);
    EXPECT_NE(layout->getSubNode("centre"), extra) << "an added duplicate comes after the first";
    EXPECT_EQ(layout->getSubNodeByIndex(count), extra);

    eng::Node* other = eng::Node::create();
    layout->setSubNode("corner", other);
    EXPECT_EQ(layout->getSubNode("corner"), other);
    EXPECT_EQ(layout->getSubNodeIndexByKey("corner"), 2);
    // An unknown key is appended. The duplicate "centre" already took index count, so "fresh"
    // lands at count + 1, whereas "corner" above was replaced in place and stayed at 2.
    layout->setSubNode("fresh", other);
    EXPECT_EQ(layout->getSubNodeIndexByKey("fresh"), count + 1);

    layout->addSubNode("self", layout);
    layout->addSubNode("none", nullptr);
    EXPECT_EQ(layout->getSubNodeIndexByKey("self"), -1) << "a layout holding itself would never go";
    EXPECT_EQ(layout->getSubNodeIndexByKey("none"), -1);
    harness->step();  // the pool has let go; the registry keeps what it lists
    // Neither node was given a parent, so the remaining references are the registry's: one for the
    // added "centre", two for the node listed under both "corner" and "fresh".
    EXPECT_EQ(extra->getReferenceCount(), 1u);
    EXPECT_EQ(other->getReferenceCount(), 2u) << "one reference per entry";
}

TEST_F(TQLayerJsonRegistry, RemoveTakesTheNodeOutOfItsParentAndTheRegistry) {
    TQLayerJson1x* layout = show("tree.json");
    ASSERT_NE(layout, nullptr);
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup);
        const char* key = cleanup ? "centre" : "corner";
        // Removal drops the references of the parent and the registry, so this one keeps the node
        // alive for the checks that follow.
        eng::RefPtr<eng::Node> node(layout->getSubNode(key));
        // Five seconds outlast the checks, as the harness is not stepped in between. The action
        // can therefore disappear only through the cleanup: 0 are left with it, 1 without.
        node->runAction(eng::DelayTime::create(5));
        int count = layout->getSubNodeCount();
        layout->removeSubNode(key, cleanup);
        EXPECT_EQ(node->getParent(), nullptr);
        EXPECT_EQ(layout->getSubNode(key), nullptr);
        EXPECT_EQ(layout->getSubNodeCount(), count - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), cleanup ? 0u : 1u);
    }
    // "dup" stood at index 3; with "centre" and "corner" gone from before it, it moves to 1.
    EXPECT_EQ(layout->getSubNodeIndexByKey("dup"), 1) << "later entries move up";
    int count = layout->getSubNodeCount();
    layout->removeSubNode("nosuch", true);
    EXPECT_EQ(layout->getSubNodeCount(), count);
}

TEST_F(TQLayerJsonRegistry, ReplaceTakesTheOldNodesPlaceNameZOrderAndTag) {
    for (bool copy : {true, false}) {
        SCOPED_TRACE(copy);
        // Each pass loads a new layout, because the replacement takes the "styled" entry out of
        // the previous one.
        TQLayerJson1x* layout = show("options.json");
        ASSERT_NE(layout, nullptr);
        eng::RefPtr<eng::Node> old(layout->getSubNode("styled"));
        int index = layout->getSubNodeIndexByKey("styled");
        TQSprite* replacement = TQSprite::create("pic/w10h10.png");
        // The position (1, 1) differs from the old node's (30, 40), so the checks can tell a
        // copied position from one left alone. Name, z-order and tag pass over in both modes;
        // scale, rotation, opacity and colour belong to the copy.
        replacement->setPosition(1, 1);
        EXPECT_EQ(layout->replaceSubNode("styled", replacement, copy), index);
        EXPECT_EQ(layout->getSubNode("styled"), replacement);
        EXPECT_EQ(replacement->getParent(), layout);
        EXPECT_EQ(replacement->getName(), "styled");
        EXPECT_EQ(replacement->getLocalZOrder(), 7);
        EXPECT_EQ(replacement->getTag(), 12);
        EXPECT_EQ(old->getParent(), nullptr);
        if (copy) {
            EXPECT_EQ(replacement->getPosition(), eng::Vec2(30, 40));
            EXPECT_FLOAT_EQ(replacement->getScaleX(), 2);
            EXPECT_FLOAT_EQ(replacement->getScaleY(), 0.5f);
            EXPECT_FLOAT_EQ(replacement->getRotation(), 30);
            EXPECT_EQ(replacement->getOpacity(), 128);
            EXPECT_EQ(replacement->getColor(), (eng::Color3B{10, 20, 30}));
        } else {
            EXPECT_EQ(replacement->getPosition(), eng::Vec2(1, 1));
            EXPECT_FLOAT_EQ(replacement->getScaleX(), 1);
            EXPECT_EQ(replacement->getOpacity(), 255);
        }
        layout->removeFromParent();
    }
}

TEST_F(TQLayerJsonRegistry, ReplaceRefusesUnknownKeysAndCopesWithoutAParent) {
    TQLayerJson1x* layout = load("options.json");
    ASSERT_NE(layout, nullptr);
    TQSprite* replacement = TQSprite::create("pic/w10h10.png");
    EXPECT_EQ(layout->replaceSubNode("nosuch", replacement, true), -1);
    EXPECT_EQ(layout->replaceSubNode("plain", nullptr, true), -1);
    eng::Node* plain = layout->getSubNode("plain");
    int index = layout->getSubNodeIndexByKey("plain");
    EXPECT_EQ(layout->replaceSubNode("plain", plain, true), index)
        << "the registered node itself changes nothing";
    EXPECT_EQ(plain->getParent(), layout);

    // The entry survives the removal, so the key is still found. With no parent to join, the
    // replacement takes over the entry and the tag, stays without a parent itself, and a log line
    // reports it.
    layout->getSubNode("styled")->removeFromParent();
    EXPECT_EQ(layout->replaceSubNode("styled", replacement, true), layout->getSubNodeIndexByKey("styled"));
    EXPECT_EQ(layout->getSubNode("styled"), replacement);
    EXPECT_EQ(replacement->getParent(), nullptr);
    EXPECT_EQ(replacement->getTag(), 12);
    EXPECT_TRUE(eng::logContains("styled has no parent", "TQUtils"));
}

TEST_F(TQLayerJsonRegistry, EntriesOutliveNodesRemovedBehindTheRegistrysBack) {
    TQLayerJson1x* layout = show("tree.json");
    ASSERT_NE(layout, nullptr);
    layout->getSubNode("box")->removeFromParent();
    // The step lets the pool drain, so what still keeps "box" alive is its registry entry. Its
    // child "centre" therefore remains attached to it, although both have left the scene.
    harness->step();
    eng::Node* centre = layout->getSubNode("centre");
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->getName(), "centre");
    EXPECT_EQ(centre->getParent(), layout->getSubNode("box"));
    EXPECT_EQ(layout->getSubNode("box")->getParent(), nullptr);
}

TEST_F(TQLayerJsonRegistry, SetSubNodeOnClickWiresTheCallbackEffectSwallowingAndPriority) {
    TQLayerJson1x* layout = show("tree.json");
    ASSERT_NE(layout, nullptr);
    struct Row {
        int effectMode;
        bool effectBefore, effectAfter;
    };
    // Mode 0 switches the click effect off and 1 switches it on. Other values leave it as it was,
    // shown by -1 from both states and by 7.
    const Row rows[] = {
        {0, true, false}, {1, false, true}, {-1, false, false}, {-1, true, true}, {7, true, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.effectMode);
        // The rows share one node, so the starting state is set anew and does not carry over from
        // the row before.
        layout->getSubBase("corner")->setClickEffect(row.effectBefore);
        TQBase* base = layout->setSubNodeOnClick(
            "corner", [](eng::Node*, TQTouchEvent*) {}, row.effectMode, 3, false);
        ASSERT_EQ(base, layout->getSubBase("corner"));
        EXPECT_EQ(base->getClickEffect(), row.effectAfter);
        EXPECT_FALSE(base->isTouchSwallowsTouches());
        EXPECT_EQ(base->getTouchPriority(), 0) << "registered in scene-graph order already: ignored";
        EXPECT_TRUE(base->isClickAble());
    }
    // This layout is not in the scene, so its nodes have not yet registered for touches and the
    // priority 3 is still accepted.
    TQLayerJson1x* offstage = load("tree.json");
    ASSERT_NE(offstage, nullptr);
    TQBase* early = offstage->setSubNodeOnClick(
        "corner", [](eng::Node*, TQTouchEvent*) {}, -1, 3, false);
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->getTouchPriority(), 3) << "set before the node enters";
    EXPECT_EQ(layout->setSubNodeOnClick("nosuch", {}), nullptr);
    EXPECT_EQ(layout->setSubNodeOnClick("title", {}), nullptr) << "a label has no touch model";

    int clicks = 0;
    eng::Node* clicked = nullptr;
    // Called without the optional arguments, on a node the rows above did not touch: touches are
    // swallowed and the priority is 0. The callback must receive the registered node itself.
    TQBase* base = layout->setSubNodeOnClick("centre", [&](eng::Node* node, TQTouchEvent*) {
        ++clicks;
        clicked = node;
    });
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->isTouchSwallowsTouches());
    EXPECT_EQ(base->getTouchPriority(), 0);
    harness->step();
    harness->tap(harness->worldCentre(*layout->getSubNode("centre")));
    harness->step(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clicked, layout->getSubNode("centre"));
}

}  // namespace
