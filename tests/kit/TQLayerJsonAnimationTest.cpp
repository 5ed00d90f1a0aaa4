// Editor animations of version-1 layouts: key-frame timing through the scheduler, easing, looping, play and
// stop by action tag, durations, and animations whose nodes were removed or replaced.
#include <gtest/gtest.h>

#include <string>

#include "kit/TQJsonEase.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "tests/kit/TQLayerJsonFixture.h"

namespace {

using eng::tweenfunc::TweenType;
using mivel::test::LayoutFixture;

// Every test starts from a fresh anim.json layout that already hangs in the running scene, so
// playing an animation and then stepping the harness moves its nodes without further setup.
class TQLayerJsonAnimation : public LayoutFixture {
protected:
    // The base SetUp has to run first, because it puts the fixture folder on the search path from
    // which show() reads. When the layout is null, the fatal assertion keeps gtest from running
    // the test body, so the tests use the pointer unchecked.
    void SetUp() override {
        LayoutFixture::SetUp();
        layout = show("anim.json");
        ASSERT_NE(layout, nullptr);
    }
    eng::Node* node(const char* name) const { return layout->getSubNode(name); }
    // True when some node of the animation runs the animation's own action (not just one with its tag).
    bool runsItsOwnAction(const char* name) const {
        // Compares action pointers because two animations may share a tag: "steps" and "shared"
        // both use 1001, so a check by tag would count both as running. The name must be that of a
        // stored animation, since the result of getAnimation is used without a null check. An
        // animation without tracks, such as "ghost", gives false.
        for (const TQJsonAnimation::Track& track : layout->getAnimation(name)->getTracks()) {
            if (track.node->getActionByTag(track.action->getTag()) == track.action.get()) return true;
        }
        return false;
    }

    // Borrowed: the base fixture's list of held layouts owns the reference and drops it in
    // TearDown.
    TQLayerJson1x* layout = nullptr;
};

TEST_F(TQLayerJsonAnimation, KeyFramesBecomeStepsOfTheirFrameDistanceTimesTheUnitTime) {
    eng::Node* mover = node("mover");
    ASSERT_EQ(mover->getPosition(), eng::Vec2(100, 100));
    layout->playAnimation("steps");
    struct Checkpoint {
        int frames;  // frames stepped since the previous checkpoint
        eng::Vec2 position;
        float rotation, scaleX, scaleY;
        int opacity;
    };
    // The first step runs from (50, 100) to (200, 100) in 1 s, although the node stood at (100,
    // 100) before. After one frame x is 50 + 150 / 60 = 52.5 and rotation 90 / 60 = 1.5. Opacity
    // falls from 255 to 55, so it is 255 - 200 / 60, about 252, after one frame and 155 at half
    // time.
    const Checkpoint checkpoints[] = {
        {1, {52.5f, 100}, 1.5f, 1 + 1 / 60.f, 1 + 2 / 60.f, 252},  // frame 0 is a jump, then 1/60 s of a 1 s
                                                                   // step
        {29, {125, 100}, 45, 1.5f, 2, 155},                        // half of the first second
        {30, {200, 100}, 90, 2, 3, 55},                            // frame 10 at 1 s
        {60, {200, 200}, 90, 2, 3, 55},                            // half of the 2 s step to frame 30
        {60, {200, 300}, 90, 2, 3, 55},                            // frame 30 at 3 s
    };
    int elapsed = 0;
    for (const Checkpoint& c : checkpoints) {
        // Counts are relative: 1 + 29 + 30 + 60 + 60 makes 180 frames, or 3 s at 60 frames a
        // second. The running total goes into the trace, so a failure tells the frame it happened
        // at.
        harness->step(c.frames);
        elapsed += c.frames;
        SCOPED_TRACE(elapsed);
        EXPECT_NEAR(mover->getPositionX(), c.position.x, 0.05);
        EXPECT_NEAR(mover->getPositionY(), c.position.y, 0.05);
        EXPECT_NEAR(mover->getRotation(), c.rotation, 0.05);
        EXPECT_NEAR(mover->getScaleX(), c.scaleX, 0.001);
        EXPECT_NEAR(mover->getScaleY(), c.scaleY, 0.001);
        // Opacity is a whole number, so a tolerance of 1 absorbs the rounding of values such as
        // 251.67.
        EXPECT_NEAR(mover->getOpacity(), c.opacity, 1);
    }
    // The sum of 180 float time steps may end a hair short of 3 s, so two more frames let the last
    // action finish before the animation is expected to have stopped.
    harness->step(2);
    EXPECT_FALSE(layout->isAnimationPlaying("steps"));
    EXPECT_EQ(mover->getPosition(), eng::Vec2(200, 300));
}

TEST_F(TQLayerJsonAnimation, KeyFramePositionsAreRelativeToTheParentsAnchor) {
    ASSERT_EQ(node("inner")->getPosition(), eng::Vec2(100, 50));
    layout->playAnimation("inBox");
    // The animation lasts 1 s, which is 60 frames; the extra one lets it finish, so the end
    // position can be compared exactly. From (100, 50) the node has then moved by (50, -20).
    harness->step(61);
    EXPECT_EQ(node("inner")->getPosition(), eng::Vec2(150, 30));
}

TEST_F(TQLayerJsonAnimation, AStepIsEasedByTheTweenTypeOfTheFrameItEndsAt) {
    layout->playAnimation("eased");
    // Half of a 1 s step. The usual back-out curve is already past its end here, at about 1.09, so
    // x is near 109, where a linear step would give 50. This tells the two apart clearly.
    harness->step(30);
    EXPECT_NEAR(node("easer")->getPositionX(), 100 * eng::tweenfunc::backEaseOut(0.5f), 0.05)
        << "tween type 23 is back out";
}

// At 60 frames the node is still at 150 and reaches 700 within the next 61. The run therefore
// outlasts the 1 s that the durations test expects for "unsorted", as the duration comes from the
// last key frame and not from the time the steps add up to.
TEST_F(TQLayerJsonAnimation, FramesOutOfOrderJumpInsteadOfRunningBackwards) {
    layout->playAnimation("unsorted");
    harness->step(60);
    EXPECT_NEAR(node("shuffled")->getPositionX(), 150, 0.05);
    harness->step(61);
    EXPECT_EQ(node("shuffled")->getPositionX(), 700);
    EXPECT_FALSE(layout->isAnimationPlaying("unsorted"));
}

TEST_F(TQLayerJsonAnimation, LoopingAnimationsRunUntilStopped) {
    // Looping is a property of the stored animation and can be asked before anything plays.
    EXPECT_TRUE(layout->isAnimationLoop("loopy"));
    EXPECT_FALSE(layout->isAnimationLoop("steps"));
    layout->playAnimation("loopy");
    harness->step(45);  // 0.75 s: half way through the second pass
    EXPECT_NEAR(node("spinner")->getPositionX(), 550, 0.05);
    EXPECT_TRUE(layout->isAnimationPlaying("loopy"));
    layout->stopAnimation("loopy");
    EXPECT_FALSE(layout->isAnimationPlaying("loopy"));
    // The position is kept and compared after ten more frames, which shows that the action is
    // really gone from the node and not merely reported as stopped.
    float stoppedAt = node("spinner")->getPositionX();
    harness->step(10);
    EXPECT_EQ(node("spinner")->getPositionX(), stoppedAt);
}

TEST_F(TQLayerJsonAnimation, PlayingReplacesTheActionsOfTheSameTagAndStopAllEveryAction) {
    eng::Node* mover = node("mover");
    layout->playAnimation("steps");
    layout->playAnimation("steps");
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1u) << "playing again does not stack";
    layout->playAnimation("shared");
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1u);
    // Both animations use tag 1001 on the mover, so playing "shared" has displaced the action of
    // "steps". The pointer comparison shows whose action is left.
    EXPECT_EQ(mover->getActionByTag(1001), layout->getAnimation("shared")->getTracks()[0].action.get());
    EXPECT_TRUE(layout->isAnimationPlaying("steps")) << "playing is judged by the tag, which the two share";

    // No frame is stepped in this test, so this action cannot run out by itself; if it disappears,
    // a call to playAnimation has stopped it.
    eng::Action* foreign = mover->runAction(eng::DelayTime::create(10));
    foreign->setTag(77);
    layout->playAnimation("steps");
    EXPECT_EQ(mover->getActionByTag(77), foreign) << "other tags are left alone";
    layout->playAnimation("steps", true);
    // Asks by tag and leaves the foreign pointer alone, since stopping the action may have dropped
    // its last reference.
    EXPECT_EQ(mover->getActionByTag(77), nullptr) << "stopAll stops every action of the node";
    EXPECT_EQ(mover->getNumberOfRunningActions(), 1u);
}

TEST_F(TQLayerJsonAnimation, PlayAllPlaysInNameOrderAndStopAllStopsEverything) {
    layout->playAllAnimation();
    struct Row {
        const char* name;
        bool playing;
    };
    // In name order "replaced" and "shared" run on the mover before "steps" takes its tag over, and
    // "twoNodes" takes the spinner from "loopy" and the inner node from "inBox".
    const Row rows[] = {{"eased", true},  {"ghost", false},    {"inBox", false},
                        {"loopy", false}, {"replaced", false}, {"shared", false},
                        {"steps", true},  {"twoNodes", true},  {"unsorted", true}};
    // isAnimationPlaying would not do here: it judges by tag and would report "shared" as playing
    // while the action of "steps" runs. After stopAllAnimation the check by tag is the stricter
    // one, because it finds an action of that tag whoever started it.
    for (const Row& row : rows)
        EXPECT_EQ(runsItsOwnAction(row.name), row.playing) << row.name;
    layout->stopAllAnimation();
    for (const Row& row : rows)
        EXPECT_FALSE(layout->isAnimationPlaying(row.name)) << row.name;
}

TEST_F(TQLayerJsonAnimation, DurationsAndWhatIsStored) {
    struct Row {
        const char* name;
        bool stored;
        float duration;
        size_t tracks;
    };
    // A duration is the last key frame's number times the unit time: "steps" ends at frame 30, and
    // 30 x 0.1 s gives 3 s. A name that is not stored must answer a duration of 0 and a null
    // animation.
    const Row rows[] = {
        {"steps", true, 3.0f, 1},
        {"inBox", true, 1.0f, 1},  // the default unit time is 0.1 s
        {"loopy", true, 0.5f, 1},
        {"unsorted", true, 1.0f, 1},  // the last key frame's time, even when an
                                      // earlier one is later
        {"twoNodes", true, 1.6f, 2},  // the largest over the nodes; unknown nodes and empty entries are left
                                      // out
        {"ghost", true, 0.0f, 0},     // every node unknown
        {"replaced", true, 5.0f, 1},  // the later of two with one name
        {"empty", false, 0.0f, 0},
        {"noList", false, 0.0f, 0},
        {"nosuch", false, 0.0f, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TQJsonAnimation* animation = layout->getAnimation(row.name);
        EXPECT_EQ(animation != nullptr, row.stored);
        EXPECT_FLOAT_EQ(layout->getAnimationDuration(row.name), row.duration);
        EXPECT_EQ(animation ? animation->getTracks().size() : 0u, row.tracks);
    }
    // Seven rows above are stored; "eased" and "shared", which have no row here, make nine.
    EXPECT_EQ(layout->getAnimationCount(), 9u);
    // An unknown name only logs a line. A stored animation without tracks is accepted too, but has
    // nothing to run and so never counts as playing.
    layout->playAnimation("nosuch", true);
    EXPECT_TRUE(eng::logContains("no animation nosuch", "TQUtils"));
    layout->playAnimation("ghost", true);
    EXPECT_FALSE(layout->isAnimationPlaying("ghost"));
}

TEST_F(TQLayerJsonAnimation, RemovedAndReplacedNodesLeaveTheAnimations) {
    layout->playAnimation("steps");
    // The mover is removed while its action runs. Playing again afterwards, by name and through
    // playAllAnimation, must find no track left that would still act on the removed node.
    layout->removeSubNode("mover", true);
    harness->step();  // the pool lets go of what nothing holds
    layout->playAnimation("steps");
    layout->playAllAnimation(true);
    harness->step();
    EXPECT_TRUE(layout->getAnimation("steps")->getTracks().empty());
    EXPECT_FALSE(layout->isAnimationPlaying("steps"));

    // Holding the old spinner keeps it valid after the replacement, so that its running actions
    // can be counted at the end.
    eng::RefPtr<eng::Node> old(node("spinner"));
    TQSprite* replacement = TQSprite::create("pic/w10h10.png");
    ASSERT_GE(layout->replaceSubNode("spinner", replacement, true), 0);
    layout->stopAllAnimation();
    // Played only after the swap: the action has to start on the replacement, which now stands in
    // the track, and must leave the old node idle.
    layout->playAnimation("loopy");
    harness->step(3);
    EXPECT_EQ(layout->getAnimation("loopy")->getTracks()[0].node, replacement);
    EXPECT_NE(replacement->getActionByTag(1003), nullptr) << "the replacement takes the old node's place";
    EXPECT_EQ(old->getNumberOfRunningActions(), 0u);
    EXPECT_TRUE(layout->isAnimationPlaying("loopy"));
}

TEST_F(TQLayerJsonAnimation, NodesRemovedBehindTheLayoutsBackAreSkippedNotFreed) {
    // Unlike removeSubNode, this does not go through the layout, so the registry entry stays. The
    // frame that follows lets the pool release what nothing holds; without a reference of its own,
    // the registry would then return a dead node.
    node("inner")->removeFromParent();
    harness->step();
    layout->playAnimation("inBox");
    harness->step();
    EXPECT_FALSE(layout->isAnimationPlaying("inBox"));
    ASSERT_NE(node("inner"), nullptr);
    EXPECT_EQ(node("inner")->getName(), "inner") << "the registry still holds a valid node";
    EXPECT_EQ(node("inner")->getParent(), nullptr);
}

TEST(TQJsonEase, TweenNumbersNameTheEditorsCurves) {
    struct Row {
        int number;
        TweenType curve;
    };
    // The numbers do not run through full groups of in, out and in-out: 22 is elastic in, and 23
    // is already back out. So a curve cannot be computed from its number by a fixed step of three.
    // Numbers outside 0 to 27, negative ones included, fall back to linear.
    const Row rows[] = {
        {0, TweenType::Linear},       {1, TweenType::SineIn},     {2, TweenType::SineOut},
        {3, TweenType::SineInOut},    {4, TweenType::QuadIn},     {5, TweenType::QuadOut},
        {6, TweenType::QuadInOut},    {7, TweenType::CubicIn},    {8, TweenType::CubicOut},
        {9, TweenType::CubicInOut},   {10, TweenType::QuartIn},   {11, TweenType::QuartOut},
        {12, TweenType::QuartInOut},  {13, TweenType::QuintIn},   {14, TweenType::QuintOut},
        {15, TweenType::QuintInOut},  {16, TweenType::ExpoIn},    {17, TweenType::ExpoOut},
        {18, TweenType::ExpoInOut},   {19, TweenType::CircIn},    {20, TweenType::CircOut},
        {21, TweenType::CircInOut},   {22, TweenType::ElasticIn}, {23, TweenType::BackOut},
        {24, TweenType::BackInOut},   {25, TweenType::BounceIn},  {26, TweenType::BounceOut},
        {27, TweenType::BounceInOut}, {28, TweenType::Linear},    {-1, TweenType::Linear},
        {1000, TweenType::Linear},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        EXPECT_EQ(TQJsonEase::curveOf(row.number), row.curve);
        // The action made for the number follows that curve.
        eng::RefPtr<eng::Node> target(eng::Node::create());
        eng::RefPtr<eng::ActionInterval> eased(
            TQJsonEase::create(row.number, eng::MoveBy::create(1, {100, 0})));
        eased->startWithTarget(target.get());
        // Drives the action directly, without a scheduler. At 0.3 the curves differ, whereas at
        // 0.5 the usual in-out curves all pass through one half and a mixed-up pair would go
        // unnoticed. A move by 100 makes x one hundred times the curve's value.
        eased->update(0.3f);
        EXPECT_NEAR(target->getPositionX(), 100 * eng::tweenfunc::tweenTo(row.curve, 0.3f), 1e-3);
    }
}

}  // namespace
