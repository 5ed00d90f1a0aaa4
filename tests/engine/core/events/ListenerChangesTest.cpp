// Listeners and nodes that change while an event is being dispatched. Run under AddressSanitizer, these also
// catch a listener or node used after it was freed.
#include "tests/engine/core/events/EventDispatchTest.h"

namespace eventstest {
namespace {

// Changes the set of listeners, or the nodes they belong to, from inside a running callback and
// checks who is still called. Most tests replace one handler of a recorder with a lambda that
// makes the change, then send touches and compare the journal. Removals take effect at once, even
// for listeners further along in the same dispatch, while touch listeners added during a touch
// wait for a later event. Where a frame runs before the touch, it drains the autorelease pool, so
// that a removal can drop the last reference.
TEST_F(EventDispatchTest, ListenerRemovingItselfInBeganIsFreedSafely) {
    auto* self = recorder("self", true, true);
    // Captures a raw pointer on purpose: a counted one, stored inside the listener itself, would
    // keep it alive and nothing would be freed here.
    self->onTouchBegan = [this, self](eng::Touch*, eng::Event*) {
        // Written before the removal, because the lambda and its captures live in the listener and
        // may not outlast it.
        journal.push_back("self began");
        dispatcher().removeEventListener(self);
        return true;  // claims and swallows, from a listener that is gone
    };
    dispatcher().addEventListenerWithFixedPriority(self, -1);
    dispatcher().addEventListenerWithFixedPriority(recorder("next", true, false), 1);
    frame();  // only the dispatcher holds the listener now

    // The result of began still counts after the removal: the touch is swallowed, so `next` gets
    // no began, has no claim, and stays silent for the move as well.
    touch(Code::Began, 0);
    touch(Code::Moved, 0);

    EXPECT_EQ(journalText(), "self began");
}

TEST_F(EventDispatchTest, NodeFreedInsideItsOwnCallback) {
    eng::Node* doomed = addNode(scene, 1);
    auto* listener = recorder("doomed", true, false);
    listener->onTouchBegan = [this, doomed](eng::Touch*, eng::Event* event) {
        // The target is compared while the node is still alive; after the next line the pointer
        // must not be used.
        journal.push_back(event->getCurrentTarget() == doomed ? "doomed began" : "wrong target");
        doomed->removeFromParent();  // the scene held the last reference
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, doomed);
    // This node has local z 0 against 1 for `doomed`, so it comes second. The touch is claimed
    // without being swallowed, so it is offered here too.
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("below", true, false), addNode(scene));
    // Without this frame the pool would still hold the node during the callback, and
    // removeFromParent would not free it.
    frame();

    touch(Code::Began, 0);
    touch(Code::Moved, 0);
    touch(Code::Ended, 0);

    // `doomed` claimed the touch but gets no move or end, while `below` goes through the whole
    // sequence undisturbed.
    EXPECT_EQ(journalText(), "doomed began, below began, below moved, below ended");
}

TEST_F(EventDispatchTest, NodeFreedByAnEarlierListenerIsSkipped) {
    eng::Node* later = addNode(scene);
    auto* first = recorder("first", false, false);
    first->onTouchBegan = [this, later](eng::Touch*, eng::Event*) {
        journal.push_back("first began");
        later->removeFromParent();
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("later", true, false), later);
    // Shows that the dispatch goes on past the skipped listener instead of ending there.
    dispatcher().addEventListenerWithFixedPriority(recorder("last", false, false), 1);
    frame();

    touch(Code::Began, 0);

    EXPECT_EQ(journalText(), "first began, last began");
}

TEST_F(EventDispatchTest, RemovingALaterListenerSkipsIt) {
    auto* later = recorder("later", false, false);
    auto* first = recorder("first", false, false);
    first->onTouchBegan = [this, later](eng::Touch*, eng::Event*) {
        journal.push_back("first began");
        dispatcher().removeEventListener(later);
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(first, -2);
    dispatcher().addEventListenerWithFixedPriority(later, -1);
    frame();

    touch(Code::Began, 0);

    EXPECT_EQ(journalText(), "first began");
    // The removal must find `later` registered even though a dispatch is running; a log line here
    // would mean it was treated as unknown.
    EXPECT_FALSE(eng::logContains("not registered"));
}

TEST_F(EventDispatchTest, ListenerAddedDuringDispatchWaitsForTheNextEvent) {
    auto* adder = recorder("adder", false, false);
    adder->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        journal.push_back("adder began");
        // The journal has one entry just for the first began, so the listeners are added once and
        // the second began does not add another pair.
        if (journal.size() == 1) {
            dispatcher().addEventListenerWithFixedPriority(recorder("new", false, false), 1);
            dispatcher().addEventListenerWithSceneGraphPriority(recorder("newNode", false, false),
                                                                addNode(scene));
        }
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(adder, -1);

    touch(Code::Began, 0);
    touch(Code::Ended, 0);
    touch(Code::Began, 1);

    // Touch 0 reaches the adder alone. Its end writes nothing, since nobody claimed it. Touch 1
    // reaches the new listeners by priority, so `newNode` precedes `new` although it was added
    // after it.
    EXPECT_EQ(journalText(), "adder began, adder began, newNode began, new began");
}

TEST_F(EventDispatchTest, ListenerRemovedAndAddedAgainWaitsForTheNextEvent) {
    auto* again = recorder("again", false, false);
    auto* first = recorder("first", false, false);
    first->onTouchBegan = [this, again](eng::Touch*, eng::Event*) {
        journal.push_back("first began");
        if (journal.size() == 1) {
            // No frame has run since `again` was created, so the pool still holds it between these
            // two calls. Adding a frame() before the touch could leave it without an owner here.
            dispatcher().removeEventListener(again);
            dispatcher().addEventListenerWithFixedPriority(again, 1);
        }
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(first, -2);
    dispatcher().addEventListenerWithFixedPriority(again, -1);

    touch(Code::Began, 0);
    touch(Code::Ended, 0);
    touch(Code::Began, 1);

    // `again` moves from -1 to 1, a place the first dispatch has not reached yet, and is still
    // left out of it. It is heard from touch 1 on.
    EXPECT_EQ(journalText(), "first began, first began, again began");
}

TEST_F(EventDispatchTest, CustomEventDispatchedFromATouchHandler) {
    auto* button = recorder("button", true, false);
    button->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        // A listener registered just before the nested dispatch hears it.
        dispatcher().addCustomEventListener("clicked", [this](eng::EventCustom* e) {
            journal.push_back("clicked " + std::to_string(*static_cast<int*>(e->getUserData())));
        });
        // A local is enough for the data, because the nested dispatch returns before it goes out
        // of scope.
        int value = 42;
        dispatcher().dispatchCustomEvent("clicked", &value);
        journal.push_back("button began");
        return true;
    };
    dispatcher().addEventListenerWithSceneGraphPriority(button, addNode(scene));
    dispatcher().addEventListenerWithFixedPriority(recorder("after", false, false), 1);

    touch(Code::Began, 0);

    // "clicked 42" comes before "button began" because the nested event runs to its end inside the
    // handler. The touch dispatch then resumes and reaches `after`.
    EXPECT_EQ(journalText(), "clicked 42, button began, after began");
}

TEST_F(EventDispatchTest, RemovingEverythingInsideACallback) {
    auto* first = recorder("first", true, true);
    first->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        journal.push_back("first began");
        dispatcher().removeAllEventListeners();
        return true;
    };
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("node", false, false), addNode(scene));
    dispatcher().addEventListenerWithSceneGraphPriority(allRecorder("all"), scene);
    frame();

    touch(Code::Began, 0);
    // `first` claimed the touch, but a claim does not outlive the registration, so the move
    // reaches nobody.
    touch(Code::Moved, 0);

    EXPECT_EQ(journalText(), "first began");
}

TEST_F(EventDispatchTest, RemovingOwnNodeListenersInsideMoved) {
    eng::Node* node = addNode(scene);
    auto* listener = recorder("node", true, false);
    listener->onTouchMoved = [this, node](eng::Touch*, eng::Event*) {
        journal.push_back("node moved");
        // The node stays in the scene; just its listeners go, among them the one now running.
        dispatcher().removeEventListenersForTarget(node);
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    frame();

    touch(Code::Began, 0);
    touch(Code::Moved, 0);
    touch(Code::Moved, 0);
    touch(Code::Ended, 0);

    // The second move and the end are dropped, although the touch was claimed and is still down
    // when the listener goes.
    EXPECT_EQ(journalText(), "node began, node moved");
}

}  // namespace
}  // namespace eventstest
