// Callbacks that stop, re-run or remove what is running them, and actions run again after a stop. These are
// the paths that free objects in the middle of a step, so they matter most under AddressSanitizer.
#include <string>

#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/ActionManager.h"
#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/EaseActions.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Rotate.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Spawn.h"
#include "platform/engine/actions/TargetedAction.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

namespace actions_test {
namespace {

using eng::Vec2;

// A node that counts its destruction.
class Tracked : public eng::Node {
public:
    // The counter is set only after the node is built, so a Tracked made any other way would have
    // a null pointer when its destructor runs.
    static Tracked* create(int* deaths) {
        Tracked* node = eng::createInit<Tracked>();
        node->deaths_ = deaths;
        return node;
    }
    // Dereferences the counter without a check, so a node has to come from create() and the int it
    // was given has to outlive the node.
    ~Tracked() override { ++*deaths_; }

private:
    int* deaths_ = nullptr;
};

class ActionsCallbacks : public ActionTest {
protected:
    // A node whose only owner is the scene.
    Tracked* addTracked() {
        Tracked* node = Tracked::create(&deaths_);
        scene_->addChild(node);
        return node;
    }
    // The name is captured by value because the callback runs frames later, when the caller's
    // string is gone. An empty names_ therefore means that no mark ran, and its letters give the
    // order of those that did.
    eng::CallFunc* mark(const std::string& name) {
        return eng::CallFunc::create([this, name] { names_ += name; });
    }
    static eng::CallFuncN* removeWithCleanup() {
        // On a node from addTracked() this gives up the scene's reference while the node's own
        // action is still on the call stack.
        return eng::CallFuncN::create([](eng::Node* n) { n->removeFromParent(); });
    }

    int deaths_ = 0;
    std::string names_;
};

TEST_F(ActionsCallbacks, CallbackStopsItsOwnSequence) {
    // Captured by reference, because the callback needs the pointer that runAction() returns. The
    // callback first runs in a later frame, when the assignment below is done.
    eng::Action* sequence = nullptr;
    sequence =
        node_->runAction(eng::Sequence::create(eng::CallFunc::create([&] { node_->stopAction(sequence); }),
                                               mark("after"), eng::MoveBy::create(1, {10, 0})));
    frames(3);
    // The mark is a zero-length step right behind the callback, so it would run in the same update
    // if the sequence went on after being stopped.
    EXPECT_EQ(names_, "");
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(node_->getPositionX(), 0.0f);
}

TEST_F(ActionsCallbacks, CallbackStopsEveryActionOfItsNode) {
    // One action is started before the stopping one and another after it, so the stop affects
    // neighbours on both sides of the action being stepped.
    node_->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
    node_->runAction(eng::Sequence::create(eng::DelayTime::create(0.25f),
                                           eng::CallFunc::create([&] { node_->stopAllActions(); }),
                                           mark("after")));
    node_->runAction(eng::MoveBy::create(1, {64, 0}));
    frames(2, 0.125f);  // the stop comes in the second frame, before the move's step in it
    EXPECT_EQ(names_, "");
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    // A 64 unit move over one second covers 8 units in the first 0.125 s frame. A value of 16
    // would mean that it was still stepped after the stop.
    EXPECT_EQ(node_->getPositionX(), 8.0f);
    frames(2, 0.125f);
    EXPECT_EQ(node_->getPositionX(), 8.0f);
}

TEST_F(ActionsCallbacks, CallbackRemovesItsNodeWithCleanup) {
    Tracked* node = addTracked();
    // The mark and the second move follow the removal, so a sequence that carried on would step a
    // move on a node that has already left the scene.
    node->runAction(eng::Sequence::create(eng::MoveBy::create(0.1f, {5, 0}), removeWithCleanup(),
                                          mark("after"), eng::MoveBy::create(1, {5, 0})));
    frames(10);
    // Exactly one death shows that the node is neither kept alive by its stopped action nor
    // destroyed twice.
    EXPECT_EQ(deaths_, 1);
    EXPECT_EQ(names_, "");
}

TEST_F(ActionsCallbacks, RemoveSelfEndsTheRestOfTheSequence) {
    Tracked* node = addTracked();
    // The same ending as with a removing callback, but here the library's own RemoveSelf takes the
    // node out and the rest of the sequence has to go with it.
    node->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.1f), eng::RemoveSelf::create(), mark("after")));
    frames(10);
    EXPECT_EQ(deaths_, 1);
    EXPECT_EQ(names_, "");
}

TEST_F(ActionsCallbacks, RemoveSelfWithoutCleanupPausesTheRestUntilTheNodeIsBack) {
    // The scene's reference goes away when RemoveSelf runs, so the test needs its own to look at
    // the node and add it again.
    eng::RefPtr<eng::Node> node(addNode());
    node->runAction(eng::Sequence::create(eng::RemoveSelf::create(false), mark("a"),
                                          eng::DelayTime::create(0.1f), mark("b")));
    // Twenty frames outlast the 0.1 s delay, so a missing "b" means the action is paused, not
    // merely slow.
    frames(20);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(names_, "a");  // zero-length steps of the same update still run
    scene_->addChild(node.get());
    runToEnd(node.get());
    EXPECT_EQ(names_, "ab");
}

TEST_F(ActionsCallbacks, CallbackMovesItsNodeToAnotherParent) {
    eng::Node* newParent = addNode();
    node_->setPosition(3, 4);
    node_->runAction(eng::Sequence::create(eng::CallFuncN::create([newParent](eng::Node* n) {
                                               // Removal drops the old parent's reference, and
                                               // without this one the node could be freed before
                                               // addChild() takes it over.
                                               eng::RefPtr<eng::Node> keep(n);
                                               // Passing false leaves the running sequence in
                                               // place. With cleanup the move and the final mark
                                               // would never happen.
                                               n->removeFromParentAndCleanup(false);
                                               newParent->addChild(n);
                                           }),
                                           eng::MoveBy::create(0.5f, {10, 0}), mark("done")));
    ASSERT_GT(runToEnd(node_), 0);
    EXPECT_EQ(node_->getParent(), newParent);
    // The position is relative to the parent and survives the switch: x goes from 3 to 13 and y
    // stays 4.
    EXPECT_EQ(node_->getPosition(), Vec2(13, 4));
    EXPECT_EQ(names_, "done");
}

TEST_F(ActionsCallbacks, CallbackRemovesOtherNodesThatHaveActions) {
    Tracked* before = addTracked();
    // The actions are started in the order before, shooter, after. The removals thus hit one
    // action that comes ahead of the running one and one that comes behind it.
    before->runAction(eng::RepeatForever::create(eng::MoveBy::create(1, {1, 0})));
    eng::Node* shooter = addNode();
    Tracked* after = addTracked();
    shooter->runAction(eng::Sequence::create(eng::DelayTime::create(0.05f), eng::CallFunc::create([=] {
                                                 before->removeFromParent();
                                                 after->removeFromParent();
                                             })));
    // This move takes a full second and the removal comes at about 0.05 s, so the mark can only
    // run if the action outlives its node's removal.
    after->runAction(eng::Sequence::create(eng::MoveBy::create(1, {1, 0}), mark("never")));
    frames(10);
    EXPECT_EQ(deaths_, 2);
    EXPECT_EQ(names_, "");
}

TEST_F(ActionsCallbacks, CallbackStopsAndRerunsItsOwnSequence) {
    int calls = 0;
    // Between stopAction() and runAction() the manager no longer has to hold the sequence, so this
    // reference keeps it alive. It is captured by reference and is assigned before the first
    // frame.
    eng::RefPtr<eng::Sequence> sequence;
    sequence = eng::Sequence::create(eng::CallFunc::create([&] {
                                         // The first and second calls stop and restart the
                                         // sequence, which abandons the pass before its mark. The
                                         // third call leaves it alone, so the mark runs once, in
                                         // frame three.
                                         if (++calls < 3) {
                                             node_->stopAction(sequence.get());
                                             node_->runAction(sequence.get());
                                         }
                                     }),
                                     mark("x"));
    node_->runAction(sequence.get());
    EXPECT_EQ(runToEnd(node_), 3);  // each re-run takes its first step in the next frame
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(names_, "x");
}

TEST_F(ActionsCallbacks, CallbackClearsTheWholeActionManager) {
    eng::Node* other = addNode();
    // Gives the manager a second node with an action, so that clearing it from inside a callback
    // has to reach beyond the node being stepped.
    other->runAction(eng::RepeatForever::create(eng::RotateBy::create(1, 90)));
    node_->runAction(eng::Sequence::create(
        eng::CallFunc::create([] { eng::Director::getInstance().getActionManager().removeAllActions(); }),
        mark("after")));
    // Started after the clearing sequence on the same node, so it is still waiting for its step
    // when the list is emptied.
    node_->runAction(eng::MoveBy::create(1, {10, 0}));
    frames(2);
    EXPECT_EQ(names_, "");
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsCallbacks, RemovalInsideSpawnRepeatEaseAndTargetedAction) {
    Tracked* inSpawn = addTracked();
    // The removal is the middle child: the move has already been stepped in this frame, and the
    // mark shows whether the spawn goes on to the next child.
    inSpawn->runAction(
        eng::Spawn::create(eng::MoveBy::create(1, {1, 0}), removeWithCleanup(), mark("spawn")));
    Tracked* inRepeat = addTracked();
    // Five passes are asked for, but the first one removes the node, so a second pass would start
    // on a target that is gone.
    inRepeat->runAction(
        eng::Repeat::create(eng::Sequence::create(eng::DelayTime::create(0.05f), removeWithCleanup()), 5));
    Tracked* inForever = addTracked();
    inForever->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::DelayTime::create(0.05f), removeWithCleanup())));
    Tracked* inEase = addTracked();
    inEase->runAction(eng::EaseSineIn::create(eng::Sequence::create(
        eng::MoveBy::create(0.05f, {1, 0}), removeWithCleanup(), eng::MoveBy::create(1, {1, 0}))));
    Tracked* forced = addTracked();
    // The action belongs to node_ but removes the node it is aimed at, so the target disappears
    // while the action's owner stays.
    node_->runAction(eng::TargetedAction::create(
        forced, eng::Sequence::create(eng::DelayTime::create(0.05f), removeWithCleanup())));
    frames(30);
    // One death for each of the five wrappers, so a single node that leaks or is freed twice
    // changes the count.
    EXPECT_EQ(deaths_, 5);
    EXPECT_EQ(names_, "");  // the spawn was stopped before its next child
}

TEST_F(ActionsCallbacks, RepeatStoppedFromInsideRunsNoFurtherPass) {
    eng::Action* repeat = nullptr;
    // Both children have zero length, so all five passes would fit into one frame. A repeat that
    // missed the stop would record "aaaaa".
    repeat = node_->runAction(eng::Repeat::create(
        eng::Sequence::create(mark("a"), eng::CallFunc::create([&] { node_->stopAction(repeat); })), 5));
    frames(3);
    EXPECT_EQ(names_, "a");
}

class ActionsRerun : public ActionTest {};

TEST_F(ActionsRerun, StoppedMoveStartsAgainFromWhereTheNodeIs) {
    // The reference lets the same object be run again after stopAction() has given it up.
    eng::RefPtr<eng::MoveBy> move(eng::MoveBy::create(1, {100, 0}));
    node_->runAction(move.get());
    director().mainLoop(0.5f);
    node_->stopAction(move.get());
    EXPECT_EQ(node_->getPositionX(), 50.0f);
    node_->runAction(move.get());
    director().mainLoop(0.5f);
    // The second run takes its start from the current x of 50, so half of it ends at 100 and all
    // of it at 150. A kept start of 0 would give 50 again.
    EXPECT_EQ(node_->getPositionX(), 100.0f);
    runToEnd(node_, 0.5f);
    EXPECT_EQ(node_->getPositionX(), 150.0f);
}

TEST_F(ActionsRerun, StoppedSequenceAndRepeatStartFromTheirFirstChild) {
    std::string names;
    // Copies only the pointer to the text, which is enough because the callers pass string
    // literals.
    auto mark = [&](const char* n) { return eng::CallFunc::create([&names, n] { names += n; }); };
    eng::RefPtr<eng::Sequence> sequence(
        eng::Sequence::create(mark("a"), eng::DelayTime::create(1), mark("b")));
    node_->runAction(sequence.get());
    director().mainLoop(0.5f);
    node_->stopAction(sequence.get());
    node_->runAction(sequence.get());
    runToEnd(node_, 0.5f);
    // The first run records "a" and is stopped half-way through the delay. The second records "a"
    // again and then "b"; resuming in the delay would have given "ab".
    EXPECT_EQ(names, "aab");

    names.clear();
    eng::RefPtr<eng::Repeat> repeat(
        eng::Repeat::create(eng::Sequence::create(eng::DelayTime::create(0.25f), mark("p")), 3));
    node_->runAction(repeat.get());
    // One pass of 0.25 s is complete and 0.05 s of the next has gone when the stop comes. The
    // re-run makes three full passes, which gives four marks, not three.
    director().mainLoop(0.3f);
    node_->stopAction(repeat.get());
    node_->runAction(repeat.get());
    runToEnd(node_, 0.25f);
    EXPECT_EQ(names, "pppp");
}

TEST_F(ActionsRerun, FinishedActionRunsAgain) {
    eng::RefPtr<eng::MoveTo> move(eng::MoveTo::create(0.5f, {10, 0}));
    node_->runAction(move.get());
    runToEnd(node_);
    // Without going back to 0 the node would already be at the target, and the half-way check for
    // 5 could not tell a real second run from none.
    node_->setPosition(0, 0);
    node_->runAction(move.get());
    director().mainLoop(0.25f);
    EXPECT_EQ(node_->getPositionX(), 5.0f);
    runToEnd(node_);
    EXPECT_EQ(node_->getPositionX(), 10.0f);
}

}  // namespace
}  // namespace actions_test
