// Claiming and swallowing: who receives began, moved and ended of one touch.
#include "tests/engine/core/events/EventDispatchTest.h"

namespace eventstest {
namespace {

// Plays touch sequences through the dispatcher and compares the journal its listeners write with
// an expected text, so both who is called and in what order are checked. The table rows share one
// parameterised test, in which two one-by-one listeners on overlapping claims stand before an
// all-at-once listener. The other tests swap single callbacks to claim by finger, to change things
// inside began, or to lose an end. A swapped callback no longer writes the recorder's own entry,
// which is why several expected texts start at a later phase.
struct ClaimCase {
    const char* name;
    // Swallowing takes effect together with a claim: the row with false, true for the front
    // expects the same text as the row with false, false.
    bool frontClaims, frontSwallows, backClaims, backSwallows;
    const char* expected;
};

// The number after an "all" entry is the touch id. In SwallowBehind the front refuses, the back
// claims and swallows, and so "all" hears none of the three phases, whereas in SharedClaim all
// three listeners hear each of them.
const ClaimCase kClaimCases[] = {
    {"SwallowingClaimKeepsTouch", true, true, true, false, "front began, front moved, front ended"},
    {"SharedClaim", true, false, true, false,
     "front began, back began, all began 0, front moved, back moved, all moved 0, front ended, back ended, "
     "all ended 0"},
    {"RefusalPassesTouchOn", false, false, true, false,
     "front began, back began, all began 0, back moved, all moved 0, back ended, all ended 0"},
    {"RefusingSwallowerTakesNothing", false, true, true, false,
     "front began, back began, all began 0, back moved, all moved 0, back ended, all ended 0"},
    {"NobodyClaims", false, false, false, false,
     "front began, back began, all began 0, all moved 0, all ended 0"},
    {"SwallowBehind", false, false, true, true, "front began, back began, back moved, back ended"},
};

class TouchClaimTest : public EventDispatchTest, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(TouchClaimTest, PhasesReachClaimersAndWhatIsNotSwallowed) {
    const ClaimCase& c = GetParam();
    eng::Node* back = addNode(scene);
    eng::Node* front = addNode(scene);
    // The front node was added after the back one, and its listener is expected to be asked first
    // in each row.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("front", c.frontClaims, c.frontSwallows),
                                                        front);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("back", c.backClaims, c.backSwallows), back);
    // Registered first with the lowest fixed priority: one-by-one listeners still come before it.
    dispatcher().addEventListenerWithFixedPriority(allRecorder("all"), -1);

    touch(Code::Began, 0);
    // Began decides who claimed the touch. A one-by-one listener that refused it gets neither this
    // moved nor the ended, while the all-at-once listener still gets both unless a claimer
    // swallows.
    touch(Code::Moved, 0, {5, 5});
    touch(Code::Ended, 0, {5, 5});

    EXPECT_EQ(journalText(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Claims, TouchClaimTest, ::testing::ValuesIn(kClaimCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A swallowing listener holds back the fingers it claimed, not the ones it refused. The button
// takes finger 1, so "pinch" has no entry for it, but finger 2 is refused and gives "pinch" its
// began, moved and ended.
TEST_F(EventDispatchTest, SecondFingerRefusedByButtonStillReachesPinch) {
    auto* button = recorder("button", true, true);
    button->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
        journal.push_back("button began " + std::to_string(t->getId()));
        // The return value is the claim: true for finger 1, false for finger 2.
        return t->getId() == 1;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(button, addNode(scene));
    dispatcher().addEventListenerWithSceneGraphPriority(allRecorder("pinch"), scene);

    touch(Code::Began, 1);
    touch(Code::Began, 2);
    touch(Code::Moved, 1, {1, 1});
    touch(Code::Moved, 2, {2, 2});
    // Finger 2 ends while the button still holds finger 1, so this must not produce a "button
    // ended"; that entry comes last, from the next line.
    touch(Code::Ended, 2);
    touch(Code::Ended, 1);

    EXPECT_EQ(journalText(),
              "button began 1, button began 2, pinch began 2, button moved, pinch moved 2, pinch ended 2, "
              "button ended");
}

// Swallowing works on single touches inside an event. Of touches 7 and 8 the button claims 7, and
// the all-at-once listener receives the same event with 8 alone.
TEST_F(EventDispatchTest, SwallowedTouchLeavesTheOthersOfOneEvent) {
    auto* button = recorder("button", true, true);
    button->onTouchBegan = [](eng::Touch* t, eng::Event*) { return t->getId() == 7; };
    dispatcher().addEventListenerWithFixedPriority(button, -1);
    dispatcher().addEventListenerWithFixedPriority(allRecorder("all"), 1);
    // The event is given pointers to these two, so they must outlive the dispatch below.
    eng::Touch first(7, {}), second(8, {});
    eng::EventTouch event(Code::Began, {&first, &second});

    dispatcher().dispatchEvent(&event);

    EXPECT_EQ(journalText(), "all began 8");
}

// With its one touch swallowed, the all-at-once listener is not called at all, for began or for
// cancelled. The claimer does hear the cancel.
TEST_F(EventDispatchTest, AllAtOnceIsNotCalledWhenEveryTouchIsSwallowed) {
    dispatcher().addEventListenerWithFixedPriority(recorder("wall", true, true), -1);
    dispatcher().addEventListenerWithFixedPriority(allRecorder("all"), 1);

    touch(Code::Began, 0);
    touch(Code::Cancelled, 0);

    EXPECT_EQ(journalText(), "wall began, wall cancelled");
}

TEST_F(EventDispatchTest, SwallowingChosenInsideBeganAppliesToThatTouch) {
    auto* front = recorder("front", true, false);
    front->onTouchBegan = [front](eng::Touch*, eng::Event*) {
        // The swallow flag is still false when began is called, so the dispatcher has to look at
        // it after the callback returns. Read earlier, it would let the touch through and "back"
        // entries would appear in the journal.
        front->setSwallowTouches(true);
        return true;
    };
    // This node is added first, so it is the 1 that places it in front of the node added after it.
    dispatcher().addEventListenerWithSceneGraphPriority(front, addNode(scene, 1));
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("back", true, false), addNode(scene));

    touch(Code::Began, 0);
    touch(Code::Moved, 0);

    EXPECT_EQ(journalText(), "front moved");
}

TEST_F(EventDispatchTest, CallbacksSeeTheTouchAndTheirNode) {
    eng::Node* node = addNode(scene);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    eng::Vec2 began, moved, previous;
    eng::Node* target = nullptr;
    listener->onTouchBegan = [&](eng::Touch* t, eng::Event* e) {
        began = t->getLocation();
        // The current target is read while the callback runs, when the event is being handled for
        // this listener's node.
        target = e->getCurrentTarget();
        return true;
    };
    listener->onTouchMoved = [&](eng::Touch* t, eng::Event*) {
        moved = t->getLocation();
        // For the move from (10, 20) to (15, 25) the previous location is the place where the
        // touch began, hence the 10 expected below.
        previous = t->getPreviousLocation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);

    touch(Code::Began, 3, {10, 20});
    touch(Code::Moved, 3, {15, 25});

    EXPECT_EQ(target, node);
    EXPECT_FLOAT_EQ(began.x, 10);
    EXPECT_FLOAT_EQ(moved.y, 25);
    EXPECT_FLOAT_EQ(previous.x, 10);
}

// A claim belongs to the listener, not to the node's place in the tree: moved and ended still
// arrive after the node has changed parents in the middle of began.
TEST_F(EventDispatchTest, ClaimSurvivesReparentingInsideBegan) {
    eng::Node* from = addNode(scene);
    eng::Node* to = addNode(scene);
    eng::Node* item = addNode(from);
    auto* listener = recorder("item", true, true);
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        // Removal gives up the old parent's reference, so this one keeps the node alive until the
        // new parent has taken it.
        eng::RefPtr<eng::Node> keep(item);
        // False leaves out the cleanup, so the node's listener stays registered for the phases
        // that follow.
        item->removeFromParentAndCleanup(false);
        to->addChild(item);
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, item);

    touch(Code::Began, 0);
    touch(Code::Moved, 0);
    touch(Code::Ended, 0);

    EXPECT_EQ(item->getParent(), to);
    EXPECT_EQ(journalText(), "item moved, item ended");
}

TEST_F(EventDispatchTest, ClaimsEndWithTheirTouch) {
    auto* listener = recorder("node", true, false);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, scene);
    // Filled from inside the ended callback, to show that the ending touch has already left the
    // list by then: with 1 and 2 claimed, the end of 1 sees just 2.
    std::vector<int> seenInEnded;
    listener->onTouchEnded = [&](eng::Touch*, eng::Event*) { seenInEnded = listener->claimedTouchIds(); };

    touch(Code::Began, 1);
    touch(Code::Began, 2);
    EXPECT_EQ(listener->claimedTouchIds(), (std::vector<int>{1, 2}));
    touch(Code::Ended, 1);
    EXPECT_EQ(seenInEnded, std::vector<int>{2});
    // A cancel gives up the claim just as an end does.
    touch(Code::Cancelled, 2);
    EXPECT_TRUE(listener->claimedTouchIds().empty());
}

// A new began for an id must first clear an old claim on it. The listener refuses the second
// touch, so a claim left from the first would show up as an "old moved" entry and a list that is
// not empty.
TEST_F(EventDispatchTest, TouchBeginningAgainDropsAClaimWhoseEndWasLost) {
    auto* listener = recorder("old", true, false);
    dispatcher().addEventListenerWithFixedPriority(listener, -1);
    touch(Code::Began, 0);
    dispatcher().setEnabled(false);
    touch(Code::Ended, 0);  // dropped: the listener never hears that this touch ended
    dispatcher().setEnabled(true);
    // Swapped after the first began, which therefore still claimed the touch and wrote "old
    // began".
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return false; };

    touch(Code::Began, 0);
    touch(Code::Moved, 0);

    EXPECT_EQ(journalText(), "old began");
    EXPECT_TRUE(listener->claimedTouchIds().empty());
}

}  // namespace
}  // namespace eventstest
