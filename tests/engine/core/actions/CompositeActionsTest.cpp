// Sequence, Spawn, Repeat, RepeatForever, Speed, ReverseTime and TargetedAction: order, timing, zero-length
// children and reversal.
#include <string>
#include <vector>

#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Jump.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/ReverseTime.h"
#include "platform/engine/actions/Rotate.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/actions/Speed.h"
#include "platform/engine/actions/TargetedAction.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

namespace actions_test {
namespace {

using eng::Vec2;

class ActionsComposite : public ActionTest {
protected:
    // A callback that records its name and the frame it ran in.
    eng::CallFunc* mark(const std::string& name) {
        // The frame number is read when the callback runs, not when it is made. Both vectors grow
        // together, so frameOf_[i] belongs to names_[i].
        return eng::CallFunc::create([this, name] {
            names_.push_back(name);
            frameOf_.push_back(director().getTotalFrames());
        });
    }
    // Joins the names so that a test can compare order and count in one string, which works
    // because most names here are single letters.
    std::string names() const {
        std::string all;
        for (const auto& n : names_)
            all += n;
        return all;
    }
    std::vector<std::string> names_;
    std::vector<uint64_t> frameOf_;
};

TEST_F(ActionsComposite, ZeroLengthChildrenInARowAllRunInOrderInOneFrame) {
    // Zero-length callbacks, a zero delay and a zero-length MoveTo stand in one row, so none of
    // the kinds may cost a frame of its own.
    node_->runAction(eng::Sequence::create(mark("a"), mark("b"), eng::DelayTime::create(0),
                                           eng::MoveTo::create(0, {40, 50}), mark("c"),
                                           eng::MoveBy::create(0.5f, {10, 0}), mark("d"), mark("e")));
    director().mainLoop(0.125f);
    EXPECT_EQ(names(), "abc");
    EXPECT_EQ(frameOf_[0], frameOf_[2]);
    // The move starts at the 40 set just before it and gets the whole 0.125 s, a quarter of its
    // half second: 40 + 2.5.
    EXPECT_FLOAT_EQ(node_->getPositionX(), 42.5f);  // the move already took its share of that frame

    uint64_t firstFrame = frameOf_[0];
    // Four frames of 0.125 s fill the half-second move. One has been used, so three are left.
    EXPECT_EQ(runToEnd(node_, 0.125f), 3);
    EXPECT_EQ(names(), "abcde");
    // The trailing callbacks run in the sequence's last frame, the one that ends the move.
    EXPECT_EQ(frameOf_[3], firstFrame + 3);
    EXPECT_EQ(frameOf_[4], firstFrame + 3);
    EXPECT_EQ(node_->getPosition(), Vec2(50, 50));
}

TEST_F(ActionsComposite, SequenceOfZeroLengthChildrenEndsInOneFrame) {
    node_->runAction(eng::Sequence::create(mark("a"), mark("b"), mark("c")));
    // Even an action with no length at all needs one frame to run, as starting it does not run it.
    EXPECT_EQ(runToEnd(node_), 1);
    EXPECT_EQ(names(), "abc");
}

TEST_F(ActionsComposite, EmptyAndNestedSequencesAndSpawns) {
    // Empty composites must end at once without blocking what follows, and nested ones must keep
    // the order of the outer sequence.
    node_->runAction(eng::Sequence::create(eng::Sequence::create(), eng::Sequence::create(mark("a")),
                                           eng::Spawn::create(), eng::Spawn::create(mark("b"), mark("c")),
                                           mark("d")));
    EXPECT_EQ(runToEnd(node_), 1);
    EXPECT_EQ(names(), "abcd");
}

TEST_F(ActionsComposite, SequenceHandsOverBetweenIntervalChildren) {
    node_->runAction(
        eng::Sequence::create(eng::MoveBy::create(0.5f, {10, 0}), eng::MoveBy::create(0.5f, {0, 10})));
    // The second frame ends exactly on the boundary between the moves, so the first move is
    // complete and the second has not moved anything. Quarters of a second are exact in binary,
    // which makes plain equality possible.
    const Vec2 expected[] = {{5, 0}, {10, 0}, {10, 5}, {10, 10}};
    for (const Vec2& p : expected) {
        director().mainLoop(0.25f);
        EXPECT_EQ(node_->getPosition(), p);
    }
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsComposite, LongFrameRunsEverythingItPasses) {
    node_->runAction(eng::Sequence::create(eng::MoveBy::create(0.1f, {1, 0}), mark("a"),
                                           eng::MoveBy::create(0.1f, {1, 0}), mark("b"),
                                           eng::MoveBy::create(0.1f, {1, 0})));
    // A single step passes the first move and its mark at 0.1 s and the second pair at 0.2 s, then
    // does half of the third move: 1 + 1 + 0.5. The tolerance is there because 0.1 has no exact
    // binary value.
    director().mainLoop(0.25f);
    EXPECT_EQ(names(), "ab");
    EXPECT_NEAR(node_->getPositionX(), 2.5f, 1e-5);
}

TEST_F(ActionsComposite, NullChildrenAreLoggedAndLeftOut) {
    // The null comes first in the sequence and last in the spawn, so neither end of the list may
    // break the building of the action.
    eng::Sequence* sequence = eng::Sequence::create(std::vector<eng::FiniteTimeAction*>{nullptr, mark("a")});
    eng::Spawn* spawn = eng::Spawn::create(std::vector<eng::FiniteTimeAction*>{mark("b"), nullptr});
    ASSERT_TRUE(sequence && spawn);
    EXPECT_EQ(sequence->getActionCount(), 1u);
    EXPECT_EQ(spawn->getActionCount(), 1u);
    EXPECT_TRUE(eng::logContains("Sequence: a null action is left out"));
    node_->runAction(eng::Sequence::create(sequence, spawn));
    runToEnd(node_);
    EXPECT_EQ(names(), "ab");
}

TEST_F(ActionsComposite, SpawnRunsZeroLengthChildrenOnceAndEndsWithTheLongest) {
    node_->runAction(eng::Spawn::create(mark("a"), eng::MoveBy::create(1, {100, 0}), mark("b"),
                                        eng::DelayTime::create(0), eng::RotateBy::create(0.5f, 90)));
    director().mainLoop(0.25f);
    // The marks and the zero delay are finished in the first frame. The same "ab" is checked at
    // the end, because later steps of the spawn must not fire them again.
    EXPECT_EQ(names(), "ab");
    EXPECT_EQ(node_->getRotation(), 45.0f);
    director().mainLoop(0.25f);
    EXPECT_EQ(node_->getRotation(), 90.0f);
    EXPECT_EQ(node_->getPositionX(), 50.0f);
    // The move is the longest child and sets the length: two of four quarter-second frames are
    // left. The rotation ended at 0.5 s and has to hold its 90 degrees.
    EXPECT_EQ(runToEnd(node_, 0.25f), 2);
    EXPECT_EQ(names(), "ab");
    EXPECT_EQ(node_->getPosition(), Vec2(100, 0));
    EXPECT_EQ(node_->getRotation(), 90.0f);
}

TEST_F(ActionsComposite, MovesInASpawnAddUp) {
    // All three children write the position of one node, so each has to add its own change and not
    // overwrite what the others did.
    node_->runAction(eng::Spawn::create(eng::MoveBy::create(1, {100, 0}), eng::MoveBy::create(0.5f, {0, 40}),
                                        eng::JumpBy::create(1, {0, 0}, 30, 1)));
    director().mainLoop(0.5f);
    EXPECT_FLOAT_EQ(node_->getPositionX(), 50);
    EXPECT_FLOAT_EQ(node_->getPositionY(), 70);  // 40 moved plus the top of the jump
    runToEnd(node_, 0.5f);
    // The jump comes back to the ground at its end, so its 30 units vanish and only the two moves
    // remain.
    EXPECT_EQ(node_->getPosition(), Vec2(100, 40));
}

TEST_F(ActionsComposite, RepeatOfZeroLengthRunsAllPassesInOneFrame) {
    node_->runAction(eng::Repeat::create(mark("a"), 3));
    node_->runAction(eng::Repeat::create(eng::Sequence::create(mark("b"), mark("c")), 2));
    // A repeat of zero passes must still end, and must do so without running its child once.
    node_->runAction(eng::Repeat::create(mark("never"), 0));
    EXPECT_EQ(runToEnd(node_), 1);
    EXPECT_EQ(names(), "aaabcbc");
}

TEST_F(ActionsComposite, RepeatRunsExactlyNTimesAndEndsOnItsEndValue) {
    // A pass ends on a mark of zero length, so a boundary that was counted twice or skipped would
    // show as five or three letters.
    node_->runAction(
        eng::Repeat::create(eng::Sequence::create(eng::MoveBy::create(0.25f, {1, 0}), mark("p")), 4));
    eng::Node* spinner = addNode();
    spinner->runAction(eng::Repeat::create(eng::RotateBy::create(0.1f, 90), 4));
    ASSERT_GT(runToEnd(node_), 0);
    runToEnd(spinner);
    EXPECT_EQ(names(), "pppp");
    EXPECT_EQ(node_->getPositionX(), 4.0f);
    // The length of 0.1 s is not exact in binary, yet the final value must be exactly four quarter
    // turns. It is not wrapped back to 0.
    EXPECT_EQ(spinner->getRotation(), 360.0f);
}

TEST_F(ActionsComposite, RepeatForeverOfZeroLengthRunsOncePerFrame) {
    // A pass takes no time, so running passes until the frame is used up would never return. One
    // pass per frame gives two marks in each of ten frames.
    node_->runAction(eng::RepeatForever::create(eng::Sequence::create(mark("a"), mark("b"))));
    eng::Node* idle = addNode();
    idle->runAction(eng::RepeatForever::create(eng::DelayTime::create(0)));
    frames(10);
    EXPECT_EQ(names_.size(), 20u);
    EXPECT_EQ(names().substr(0, 6), "ababab");
    EXPECT_EQ(idle->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionsComposite, RepeatForeverOfATinyDurationStartsOnePassPerFrame) {
    // A frame holds thousands of passes of this length. Catching up on them all would stall the
    // step, so the leftover time is dropped and each frame starts one pass.
    node_->runAction(
        eng::RepeatForever::create(eng::Sequence::create(eng::MoveBy::create(1e-6f, {1, 0}), mark("a"))));
    frames(10);
    EXPECT_EQ(names_.size(), 10u);
}

TEST_F(ActionsComposite, RepeatForeverCarriesTheLeftoverTimeIntoTheNextPass) {
    node_->runAction(eng::RepeatForever::create(eng::MoveBy::create(0.25f, {1, 0})));
    // Three frames of 0.1 s overshoot a 0.25 s pass by 0.05 s. If that rest were lost, each pass
    // would take three frames and the node would stop near 3.4.
    frames(10, 0.1f);  // one second: four passes, not three and a bit
    EXPECT_NEAR(node_->getPositionX(), 4, 1e-3);
}

TEST_F(ActionsComposite, SpeedScalesTimeAndCanChangeWhileRunning) {
    eng::Speed* fast = eng::Speed::create(eng::MoveBy::create(1, {100, 0}), 2);
    node_->runAction(fast);
    director().mainLoop(0.25f);
    EXPECT_EQ(node_->getPositionX(), 50.0f);
    // The new speed counts from here on. At speed 2 the first quarter second gave 50 units, and at
    // speed 1 the next one adds 25. Rescaling the whole elapsed time would leave x at 50.
    fast->setSpeed(1);
    director().mainLoop(0.25f);
    EXPECT_EQ(node_->getPositionX(), 75.0f);
    EXPECT_EQ(runToEnd(node_, 0.25f), 1);
    EXPECT_EQ(node_->getPositionX(), 100.0f);
}

TEST_F(ActionsComposite, ReverseTimePlaysFromTheEndBackToTheStart) {
    node_->runAction(eng::ReverseTime::create(eng::MoveBy::create(1, {100, 0})));
    director().mainLoop(0.25f);
    // Progress is fed to the move as one minus the elapsed share, so the node jumps to the far end
    // first: 1 - 0.25 of 100 units is 75.
    EXPECT_EQ(node_->getPositionX(), 75.0f);
    runToEnd(node_, 0.25f);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
}

TEST_F(ActionsComposite, TargetedActionMovesTheOtherNodeEvenWhenDetached) {
    // The scene gives up its reference when the node is detached, and the test still reads the
    // node's position afterwards.
    eng::RefPtr<eng::Node> other(addNode());
    node_->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.25f),
        eng::TargetedAction::create(other.get(), eng::MoveTo::create(0.25f, {7, 9})), mark("a")));
    // The node is detached during the delay, before the targeted action has started, so the start
    // as well as the steps must work outside the scene.
    other->removeFromParent();  // detached, it is still the targeted action's node
    runToEnd(node_, 0.25f);
    EXPECT_EQ(names(), "a");
    EXPECT_EQ(other->getPosition(), Vec2(7, 9));
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
}

TEST_F(ActionsComposite, ReversedSequenceUndoesInTheOppositeOrder) {
    // The sequence has finished by the time reverse() is called on it, so the test has to hold it.
    eng::RefPtr<eng::Sequence> forward(
        eng::Sequence::create(eng::MoveBy::create(0.5f, {10, 0}), eng::RotateBy::create(0.5f, 90)));
    node_->runAction(forward.get());
    runToEnd(node_, 0.25f);
    // The reverse turns by -90 first and then moves by -10, which is why x is still 10 after the
    // first half second.
    node_->runAction(forward->reverse());
    frames(2, 0.25f);  // the rotation is undone first
    EXPECT_EQ(node_->getRotation(), 0.0f);
    EXPECT_EQ(node_->getPositionX(), 10.0f);
    runToEnd(node_, 0.25f);
    EXPECT_EQ(node_->getPosition(), Vec2(0, 0));
}

TEST_F(ActionsComposite, ReversedSpawnEndsItsChildrenTogether) {
    eng::RefPtr<eng::Spawn> forward(
        eng::Spawn::create(eng::MoveBy::create(1, {100, 0}), eng::RotateBy::create(0.5f, 90)));
    node_->runAction(forward.get());
    runToEnd(node_, 0.25f);
    // In the forward run the rotation ended at 0.5 s while the move went on. Played backwards it
    // therefore has to begin at 0.5 s, so the reverse must delay the shorter child by the
    // difference in length.
    node_->runAction(forward->reverse());
    frames(2, 0.25f);  // the shorter child waits for the second half
    EXPECT_EQ(node_->getRotation(), 90.0f);
    EXPECT_EQ(node_->getPositionX(), 50.0f);
    runToEnd(node_, 0.25f);
    EXPECT_EQ(node_->getRotation(), 0.0f);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
}

TEST_F(ActionsComposite, NoReverseWhenAChildHasNone) {
    eng::RefPtr<eng::Sequence> sequence(eng::Sequence::create(eng::MoveTo::create(1, {1, 1}), mark("a")));
    // One child without a reverse makes the whole result null, where a shorter sequence would
    // silently skip a step. Callers have to check before running it.
    EXPECT_EQ(sequence->reverse(), nullptr);
}

TEST_F(ActionsComposite, CloneRunsIndependentlyOfTheOriginal) {
    eng::Sequence* original = eng::Sequence::create(eng::MoveBy::create(0.5f, {10, 0}), mark("x"));
    eng::Node* other = addNode();
    node_->runAction(original);
    director().mainLoop(0.25f);
    // The clone is taken while the original is half-way through. It must not inherit that
    // progress: after one more frame it is at 5 while the original is at 10.
    other->runAction(original->clone());
    director().mainLoop(0.25f);
    EXPECT_EQ(node_->getPositionX(), 10.0f);
    EXPECT_EQ(other->getPositionX(), 5.0f);
    runToEnd(other, 0.25f);
    // Each run fires the callback once, so the copy carries a working callback of its own.
    EXPECT_EQ(names(), "xx");
}

}  // namespace
}  // namespace actions_test
