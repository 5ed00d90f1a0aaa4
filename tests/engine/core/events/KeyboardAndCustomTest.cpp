// Keys reach every running keyboard listener; custom events reach the listeners of their name, synchronously.
#include "tests/engine/core/events/EventDispatchTest.h"

namespace eventstest {
namespace {

// Checks how keys and custom events travel from the dispatcher to listeners. Keys are queued on
// the director and delivered by the frame that press() runs, while dispatchCustomEvent calls its
// listeners before it returns, so custom tests compare the journal without another frame. The two
// helper methods return unregistered listeners that write to the inherited journal, and each test
// picks the priority. The expected texts rest on one order: negative fixed priorities, then the
// scene graph, then positive ones.
class KeyAndCustomEventTest : public EventDispatchTest {
protected:
    eng::EventListenerKeyboard* keyRecorder(const std::string& label) {
        auto* listener = eng::EventListenerKeyboard::create();
        listener->onKeyPressed = [this, label](eng::KeyCode key, eng::Event*) {
            journal.push_back(label + " pressed " + std::to_string(int(key)));
        };
        listener->onKeyReleased = [this, label](eng::KeyCode key, eng::Event*) {
            journal.push_back(label + " released " + std::to_string(int(key)));
        };
        return listener;
    }

    eng::EventListenerCustom* customRecorder(const std::string& event, const std::string& label) {
        return eng::EventListenerCustom::create(
            event, [this, label](eng::EventCustom*) { journal.push_back(label); });
    }
};

TEST_F(KeyAndCustomEventTest, EveryKeyboardListenerGetsPressAndRelease) {
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("scene"), scene);
    // The dialog is registered second but sits at local z 1000, in front of the scene node, so it
    // is expected first for each key.
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("dialog"), addNode(scene, 1000));

    press(eng::KeyCode::Back, true);
    press(eng::KeyCode::Back, false);
    // A release without a press before it is delivered too: no listener has to have seen the key
    // go down.
    press(eng::KeyCode::Menu, false);

    const std::string back = std::to_string(int(eng::KeyCode::Back));
    const std::string menu = std::to_string(int(eng::KeyCode::Menu));
    EXPECT_EQ(journalText(), "dialog pressed " + back + ", scene pressed " + back + ", dialog released " +
                                 back + ", scene released " + back + ", dialog released " + menu +
                                 ", scene released " + menu);
}

TEST_F(KeyAndCustomEventTest, StopPropagationEndsTheKeyDispatch) {
    auto* first = keyRecorder("first");
    first->onKeyReleased = [this](eng::KeyCode, eng::Event* e) {
        journal.push_back("first");
        e->stopPropagation();
    };
    // Priority -1 comes before the scene graph, so the stop happens while the scene's listener is
    // still waiting for its turn.
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(keyRecorder("scene"), scene);

    press(eng::KeyCode::Back, false);

    EXPECT_EQ(journalText(), "first");
}

TEST_F(KeyAndCustomEventTest, StopPropagationEndsATouchDispatch) {
    auto* first = recorder("first", false, false);
    // Returns false, so the touch is neither claimed nor swallowed. That leaves stopPropagation as
    // the one reason why the later listeners stay silent.
    first->onTouchBegan = [this](eng::Touch*, eng::Event* e) {
        journal.push_back("first began");
        e->stopPropagation();
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(first, -1);
    dispatcher().addEventListenerWithFixedPriority(recorder("second", false, false), 1);
    // An all-at-once listener is included because the stop has to hold for both kinds of touch
    // listener, not just for the one-by-one kind that called it.
    dispatcher().addEventListenerWithFixedPriority(allRecorder("all"), 1);

    touch(Code::Began, 0);

    EXPECT_EQ(journalText(), "first began");
}

TEST_F(KeyAndCustomEventTest, CustomEventsGoByNameWithTheirData) {
    int data = 0;
    // Capturing the local by reference works because the dispatch finishes inside the test body.
    // The check compares addresses, so the pointer must arrive unchanged.
    dispatcher().addCustomEventListener("load", [&](eng::EventCustom* e) {
        journal.push_back(e->getEventName());
        EXPECT_EQ(e->getUserData(), &data);
    });
    dispatcher().addCustomEventListener("other", [this](eng::EventCustom*) { journal.push_back("other"); });

    dispatcher().dispatchCustomEvent("load", &data);
    dispatcher().dispatchCustomEvent("nobody listens");

    EXPECT_EQ(journalText(), "load");
}

TEST_F(KeyAndCustomEventTest, AddCustomEventListenerUsesPriorityOne) {
    dispatcher().addEventListenerWithFixedPriority(customRecorder("e", "two"), 2);
    eng::EventListenerCustom* one =
        dispatcher().addCustomEventListener("e", [this](eng::EventCustom*) { journal.push_back("one"); });
    // Registered in the order 2, 1, node, -1 and called in the order -1, node, 1, 2, so sorting,
    // not registration, decides. The scene graph takes the place of priority 0.
    dispatcher().addEventListenerWithSceneGraphPriority(customRecorder("e", "node"), scene);
    dispatcher().addEventListenerWithFixedPriority(customRecorder("e", "minus"), -1);

    dispatcher().dispatchCustomEvent("e");

    EXPECT_EQ(one->getFixedPriority(), 1);
    EXPECT_EQ(journalText(), "minus, node, one, two");
}

TEST_F(KeyAndCustomEventTest, RemovalInsideACustomCallback) {
    // Both pointers are declared before the lambda, which captures them by reference: `first` gets
    // its value from the very call that registers the lambda, and `second` later still.
    eng::EventListenerCustom* second = nullptr;
    eng::EventListenerCustom* first = nullptr;
    first = dispatcher().addCustomEventListener("e", [&](eng::EventCustom*) {
        journal.push_back("first");
        dispatcher().removeEventListener(first);
        dispatcher().removeEventListener(second);
    });
    second =
        dispatcher().addCustomEventListener("e", [this](eng::EventCustom*) { journal.push_back("second"); });
    // Drains the autorelease pool, so that the removals in the callback are not cushioned by
    // references left over from creation.
    frame();

    dispatcher().dispatchCustomEvent("e");
    // The second dispatch shows that `first` is really gone; the first one alone would prove it
    // just for `second`.
    dispatcher().dispatchCustomEvent("e");

    EXPECT_EQ(journalText(), "first");
}

TEST_F(KeyAndCustomEventTest, RemovingEveryListenerOfTheNameFromItsCallback) {
    auto* listener = customRecorder("done", "done");
    listener->onEvent = [this, listener](eng::EventCustom*) {
        journal.push_back("done");
        // The name is read from a listener that this same call removes.
        dispatcher().removeCustomEventListeners(listener->getEventName());
    };
    dispatcher().addEventListenerWithFixedPriority(listener, 1);
    dispatcher().addEventListenerWithSceneGraphPriority(customRecorder("done", "node"), scene);
    dispatcher().addEventListenerWithFixedPriority(customRecorder("kept", "kept"), 1);
    frame();

    dispatcher().dispatchCustomEvent("done");
    dispatcher().dispatchCustomEvent("done");
    dispatcher().dispatchCustomEvent("kept");

    // `node` runs before `done` because the scene graph precedes priority 1. The second "done"
    // dispatch finds nobody, and the listener of the other name is untouched.
    EXPECT_EQ(journalText(), "node, done, kept");
}

}  // namespace
}  // namespace eventstest
