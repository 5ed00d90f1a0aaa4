// Handles: what each kind registers with the asset checker, in any order of definition, the typed look-up and
// its one log line per layout and node, a handle that goes away leaving the list, and the tests' taps.
#include "kit/TQHandles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "kit/TQButton.h"
#include "kit/TQLayer.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "tests/kit/TQLayerJsonFixture.h"
#include "tests/support/HandleTaps.h"

namespace {

using mivel::test::LayoutFixture;

// Defined before the layout it names, as a node of one source file may be initialised before the layout of
// another.
extern const TQLayoutFile kTree;
// Objects of one source file are initialised in the order of their definitions, so kTree may not
// hold its path yet at this point. The handle can bind to it but has to read the path later; moved
// below kTree, it would no longer test that.
const TQLayoutNode<TQSprite> kCentre{kTree, "centre"};
const TQLayoutFile kTree{"tree.json", "HandleScene"};
const TQLayoutNode<TQLayer> kBox{kTree, "box"};
const TQLayoutNode<TQSkeletonAnimation> kHero{kTree, "hero"};
// The same node as kCentre under another type. Registration lists both, once as a sprite and once
// as a button, and the look-up then has to refuse this one.
const TQLayoutNode<TQButton> kCentreAsButton{kTree, "centre"};
// eng::Node registers as kind Any, so a look-up through this handle fails because the name is
// absent and not because of a type.
const TQLayoutNode<eng::Node> kMissing{kTree, "nosuch"};
const TQNodeAnimation kHeroWalk{kHero, "walk"};
const TQLayoutAnimation kTreeShake{kTree, "shake"};
// The path has no extension. It is listed as two files, skel/boy.json as a skeleton and
// skel/boy.atlas as Any, while the names that belong to it are listed under the bare skel/boy.
const TQSkeletonFile kSpineBoy{"skel/boy"};
const TQSkeletonAnimationName kBoyRun{kSpineBoy, "run"};
const TQSkeletonSkin kBoyRed{kSpineBoy, "red"};
const TQFile kPicture{"pic/w10h10.png", TQAssetKind::Image};
const TQSoundKey kTick{"Handles:tick"};

// Counting instead of searching lets the tests ask for exactly 1, so an entry listed twice fails
// as well as one that is left out.
template <class Need, class Pred>
int count(const std::vector<Need>& needs, Pred pred) {
    return int(std::count_if(needs.begin(), needs.end(), pred));
}

TEST(TQHandles, EveryKindRegistersWhatItNames) {
    // Matching entries are counted and the list's size is not checked, so handles defined
    // elsewhere in the test program do not disturb the result.
    TQNeedList needs = TQAssetNeeds::collect();
    auto hasFile = [&](const std::string& file, TQAssetKind kind) {
        return count(needs.files, [&](const TQFileNeed& n) { return n.file == file && n.kind == kind; }) == 1;
    };
    EXPECT_TRUE(hasFile("tree.json", TQAssetKind::Layout));
    EXPECT_TRUE(hasFile("pic/w10h10.png", TQAssetKind::Image));
    EXPECT_TRUE(hasFile("skel/boy.json", TQAssetKind::Skeleton));
    EXPECT_TRUE(hasFile("skel/boy.atlas", TQAssetKind::Any));

    struct NodeRow {
        const char* node;
        TQNodeKind kind;
    } nodes[] = {{"centre", TQNodeKind::Sprite},
                 {"box", TQNodeKind::Layer},
                 {"hero", TQNodeKind::Skeleton},
                 {"centre", TQNodeKind::Button},
                 {"nosuch", TQNodeKind::Any}};
    for (const NodeRow& row : nodes) {
        EXPECT_EQ(count(needs.nodes,
                        [&](const TQNodeNeed& n) {
                            return n.layout == "tree.json" && n.node == row.node && n.kind == row.kind;
                        }),
                  1)
            << row.node << " as " << TQAssetNeeds::kindName(row.kind);
    }

    using Kind = TQNameNeed::Kind;
    // The node is filled in just for an animation of a skeleton inside a layout; shake belongs to
    // the layout as a whole and leaves it empty.
    struct NameRow {
        Kind kind;
        const char *file, *name, *node;
    } names[] = {{Kind::LayoutSkeletonAnimation, "tree.json", "walk", "hero"},
                 {Kind::LayoutAnimation, "tree.json", "shake", ""},
                 {Kind::SkeletonAnimation, "skel/boy", "run", ""},
                 {Kind::SkeletonSkin, "skel/boy", "red", ""}};
    for (const NameRow& row : names) {
        EXPECT_EQ(count(needs.names,
                        [&](const TQNameNeed& n) {
                            return n.kind == row.kind && n.file == row.file && n.name == row.name &&
                                   n.node == row.node;
                        }),
                  1)
            << row.name;
    }
    EXPECT_EQ(count(needs.sounds, [](const TQSoundNeed& n) { return n.key == "Handles:tick"; }), 1);
}

TEST(TQHandles, AHandleThatGoesAwayLeavesTheList) {
    // Collects afresh on each call; a list taken before the block ends would still hold the
    // handle.
    auto listed = [] {
        TQNeedList needs = TQAssetNeeds::collect();
        return count(needs.sounds, [](const TQSoundNeed& n) { return n.key == "Handles:brief"; });
    };
    {
        TQSoundKey brief("Handles:brief");
        EXPECT_EQ(listed(), 1);
    }
    EXPECT_EQ(listed(), 0);
    EXPECT_EQ(kTick.key(), "Handles:tick") << "the handles around it stay";
    // An intact key does not prove that the handle is still listed, so the list is asked too:
    // removing brief must not unlink its neighbours.
    EXPECT_EQ(
        count(TQAssetNeeds::collect().sounds, [](const TQSoundNeed& n) { return n.key == "Handles:tick"; }),
        1);
}

class TQHandlesLookUp : public LayoutFixture {};

TEST_F(TQHandlesLookUp, FindsNodesOfTheirKind) {
    TQLayerJson1x* layout = load(kTree.path());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(kCentre.in(layout), layout->getSubSprite("centre"));
    EXPECT_NE(kCentre.in(layout), nullptr);
    EXPECT_EQ(kBox.in(layout), layout->getSubLayer("box"));
    EXPECT_NE(kHero.in(layout), nullptr);
    // HandleScene is the scene name given to kTree and opens the handles' log lines, so its
    // absence shows that successful look-ups log nothing.
    EXPECT_FALSE(harness->logged("HandleScene"));
}

TEST_F(TQHandlesLookUp, AMissingOrWrongTypedNodeIsNullAndLoggedOncePerLayout) {
    TQLayerJson1x* first = load(kTree.path());
    // Two layouts of the same file tell a log line per layout from a line per file.
    TQLayerJson1x* second = load(kTree.path());
    ASSERT_TRUE(first && second);
    auto lines = [](const std::string& text) {
        std::vector<eng::LogLine> all = eng::logLines();
        return count(all, [&](const eng::LogLine& l) {
            return l.tag == "TQUtils" && l.message.find(text) != std::string::npos;
        });
    };
    const std::string missing = "HandleScene: tree.json has no node 'nosuch'";
    const std::string wrong = "HandleScene: tree.json: 'centre' is not a button";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kMissing.in(first), nullptr);
        EXPECT_EQ(kCentreAsButton.in(first), nullptr);
    }
    EXPECT_EQ(lines(missing), 1);
    EXPECT_EQ(lines(wrong), 1);
    EXPECT_EQ(kMissing.in(second), nullptr);
    EXPECT_EQ(lines(missing), 2) << "another layout reports again";
    // No layout: its absence was logged where it failed to load.
    EXPECT_EQ(kMissing.in(nullptr), nullptr);
    EXPECT_EQ(lines(missing), 2);
}

TEST_F(TQHandlesLookUp, TestsFindAndTapThroughTheHandleInTheRunningScene) {
    // This has to run before show(), while no tree.json is in the running scene, to reach the
    // message for a layout that is not there.
    EXPECT_THAT(std::string(mivel::test::tap(*harness, kBox).message()),
                ::testing::HasSubstr("tree.json is not in the running scene"));
    TQLayerJson1x* layout = show(kTree.path());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(mivel::test::find(kBox), layout->getSubLayer("box"));
    EXPECT_EQ(mivel::test::find(kMissing), nullptr);
    EXPECT_THAT(std::string(mivel::test::tap(*harness, kMissing).message()),
                ::testing::HasSubstr("no node 'nosuch' to tap: tree.json lacks it"));
    int clicks = 0;
    // The counter shows that the tap arrives at the callback, which a found node and a successful
    // tap alone would not prove.
    ASSERT_TRUE(kBox.setOnClick(layout, [&](eng::Node*, TQTouchEvent*) { ++clicks; }));
    EXPECT_TRUE(mivel::test::tap(*harness, kBox));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
