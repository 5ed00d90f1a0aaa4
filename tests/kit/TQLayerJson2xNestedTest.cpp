// Layouts inside layouts: their own registry and timeline, the parent's inner-action frames that play them,
// and files that nest themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/TQLayerJson2x.h"
#include "tests/kit/TQLayerJson2xFixture.h"

namespace {

using mivel::test::Layout2Fixture;

class TQLayerJson2xNested : public Layout2Fixture {};

// Lists the registry keys in index order, so comparing the result checks their order as well as
// their presence. It takes the base type and therefore serves layouts of both versions.
std::vector<std::string> keysOf(const TQLayerJson& layout) {
    std::vector<std::string> keys;
    for (int i = 0; i < layout.getSubNodeCount(); ++i)
        keys.push_back(*layout.getSubKeyByIndex(i));
    return keys;
}

TEST_F(TQLayerJson2xNested, ANestedLayoutKeepsItsOwnRegistryAndTimeline) {
    TQLayerJson2x* outer = load("outer.json");
    ASSERT_NE(outer, nullptr);
    // "innerSprite" is missing from this list on purpose: the nested layout's nodes are reached
    // through "inner", never directly from the parent.
    EXPECT_EQ(keysOf(*outer), (std::vector<std::string>{"inner", "outerSprite"}));
    auto* inner = dynamic_cast<TQLayerJson2x*>(outer->getSubLayerJson("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getJsonFileName(), "inner.json");
    EXPECT_EQ(keysOf(*inner), std::vector<std::string>{"innerSprite"});
    EXPECT_EQ(inner->getName(), "inner") << "the parent's keys come after the nested file's";
    // Position, size and z order, like the name, are the values the parent gives the nested layout
    // as a whole.
    EXPECT_EQ(inner->getPosition(), eng::Vec2(10, 20));
    EXPECT_EQ(inner->getContentSize(), eng::Size(50, 40));
    EXPECT_EQ(inner->getLocalZOrder(), 10);
    ASSERT_NE(inner->getActionTimeline(), nullptr);
    EXPECT_NE(inner->getActionTimeline(), outer->getActionTimeline());
    // Opacity tells the two timelines apart: the parent's first frame sets its own sprite to 50,
    // while the nested sprite keeps full opacity.
    EXPECT_EQ(outer->getSubNode("outerSprite")->getOpacity(), 50);
    EXPECT_EQ(inner->getSubNode("innerSprite")->getOpacity(), 255)
        << "the parent's tracks do not reach into the nested layout";
}

TEST_F(TQLayerJson2xNested, InnerActionFramesPlayTheNestedTimeline) {
    TQLayerJson2x* outer = show("outer.json");
    ASSERT_NE(outer, nullptr);
    TQLayerJson* inner = outer->getSubLayerJson("inner");
    eng::Node* sprite = inner->getSubNode("innerSprite");
    EXPECT_EQ(sprite->getPosition(), eng::Vec2(50, 0))
        << "frame 0 of the parent shows frame 10 of the nested one";
    EXPECT_EQ(inner->getNumberOfRunningActions(), 0u) << "showing one frame runs nothing";

    ASSERT_NE(outer->playAllAnimation(), nullptr);
    // The fields are frames to step since the last row, the nested sprite's x, and the actions
    // running on the nested layout. The parent's frame 10 starts "slide", which moves x from 0 to
    // 100 in 20 frames: at frame 20 x is 50, and at frame 30 it is 100 and the action is gone.
    struct Checkpoint {
        int frames;
        float x;
        size_t innerActions;
    };
    const Checkpoint checkpoints[] = {
        {10, 0, 1},    // the frame at 10 starts "slide" once, from its start
        {10, 50, 1},   // half of its 20 frames
        {10, 100, 0},  // it ends on its own
    };
    int elapsed = 0;
    for (const Checkpoint& c : checkpoints) {
        harness->step(c.frames);
        elapsed += c.frames;
        SCOPED_TRACE(elapsed);
        EXPECT_NEAR(sprite->getPositionX(), c.x, 0.01);
        EXPECT_EQ(inner->getNumberOfRunningActions(), c.innerActions);
    }
}

TEST_F(TQLayerJson2xNested, ALoopingParentRestartsTheNestedPlayInsteadOfAddingOne) {
    TQLayerJson2x* looper = show("looper.json");
    ASSERT_NE(looper, nullptr);
    TQLayerJson* inner = looper->getSubLayerJson("inner");
    ASSERT_NE(looper->playAllAnimation(false, true), nullptr);
    // The parent's round is 30 frames, so step 35 is five frames into the second one. "slide"
    // covers 5 units a frame, giving 5 × 5 = 25, and a count of one shows the old play did not
    // stay beside the new one.
    harness->step(35);
    EXPECT_EQ(inner->getNumberOfRunningActions(), 1u);
    EXPECT_NEAR(inner->getSubNode("innerSprite")->getPositionX(), 25, 0.01)
        << "restarted at the parent's frame 30, five frames ago";
}

TEST_F(TQLayerJson2xNested, AFileThatNestsItselfLeavesItsNestedCopyEmpty) {
    TQLayerJson2x* self = load("self.json");
    ASSERT_NE(self, nullptr);
    // The refused copy is still registered under its key, so callers get an empty layout and not a
    // null pointer.
    EXPECT_EQ(keysOf(*self), (std::vector<std::string>{"me", "selfSprite"}));
    TQLayerJson* me = self->getSubLayerJson("me");
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(me->getSubNodeCount(), 0);
    EXPECT_EQ(me->getChildrenCount(), 0u);
    EXPECT_TRUE(eng::logContains("self.json would be read inside itself; it stays empty", "TQUtils"));

    // The first half logged a similar message, so the log is emptied before the longer cycle is
    // checked: a nests b, which nests a again.
    eng::clearLogLines();
    TQLayerJson* a = TQLayerJson::create("cycle_a.json");
    ASSERT_NE(a, nullptr);
    // The fixture's load only keeps version-2 layouts alive, so this base-type layout needs its
    // own reference.
    eng::RefPtr<TQLayerJson> held(a);
    TQLayerJson* b = a->getSubLayerJson("b");
    ASSERT_NE(b, nullptr);
    // Both keys stay registered although "a" is cut off by the cycle and the file behind "missing"
    // cannot be read.
    EXPECT_EQ(keysOf(*b), (std::vector<std::string>{"a", "missing"}));
    EXPECT_EQ(b->getSubLayerJson("a")->getSubNodeCount(), 0);
    EXPECT_TRUE(eng::logContains("cycle_a.json would be read inside itself", "TQUtils"));
    EXPECT_TRUE(eng::logContains("the nested layout missing (no_such.json) stays empty", "TQUtils"));
}

// Nesting is refused only for a file inside itself. Two siblings from one file are no cycle, so
// each must be filled with its own nodes.
TEST_F(TQLayerJson2xNested, TheSameFileMayBeNestedSideBySide) {
    TQLayerJson2x* twice = load("twice.json");
    ASSERT_NE(twice, nullptr);
    for (const char* name : {"left", "right"}) {
        TQLayerJson* nested = twice->getSubLayerJson(name);
        ASSERT_NE(nested, nullptr) << name;
        EXPECT_EQ(keysOf(*nested), std::vector<std::string>{"innerSprite"}) << name;
    }
    TQLayerJson* blank = twice->getSubLayerJson("blank");
    ASSERT_NE(blank, nullptr) << "an empty file name leaves an empty layout";
    EXPECT_EQ(blank->getSubNodeCount(), 0);
    EXPECT_EQ(blank->getActionTimeline(), nullptr);
}

}  // namespace
