// Which registered listeners are called: node state, pausing, removal by target, the dispatcher switch, and
// calls that are wrong but must not break anything.
#include <functional>

#include "platform/engine/scene/Transition.h"
#include "tests/engine/core/events/EventDispatchTest.h"

namespace eventstest {
namespace {

// Checks which listeners a dispatch reaches as the state around them changes. Two tables drive
// parametrised tests: one brings a registered listener or its node into some state, the other
// makes a mistaken call on the dispatcher. In both, the test body registers a listener, runs the
// function of the case, sends one touch and compares the journal. The plain tests after them cover
// freeing a node, work on subtrees, switching the dispatcher off, and events during a fade between
// scenes.
struct StateCase {
    // Becomes part of the test's name, where GoogleTest accepts letters, digits and underscores
    // and rejects duplicates.
    const char* name;
    // Takes the base fixture because ListenerStateTest is declared further down and itself needs
    // this type as its parameter. Cases that want the running scene cast down to it.
    std::function<void(EventDispatchTest&, eng::Node* node, eng::EventListener* listener)> arrange;
    bool delivered;
};

class ListenerStateTest : public EventDispatchTest, public ::testing::WithParamInterface<StateCase> {
public:
    // The fixture's members are protected and the lambdas in the table are not its members, so
    // what they use is made public here.
    eng::Scene* runningScene() const { return scene; }
    using EventDispatchTest::frame;
};

// Passing false skips the cleanup, so the node keeps its listener: DetachedAndAddedElsewhere adds
// the node back and is called without registering again. The caller must hold a reference, or the
// node may be freed here.
void detach(eng::Node* node) {
    node->removeFromParentAndCleanup(false);
}

const StateCase kStateCases[] = {
    {"Running", [](EventDispatchTest&, eng::Node*, eng::EventListener*) {}, true},
    {"PausedNode", [](EventDispatchTest&, eng::Node* n, eng::EventListener*) { n->pause(); }, false},
    {"ResumedNode",
     [](EventDispatchTest&, eng::Node* n, eng::EventListener*) {
         n->pause();
         n->resume();
     },
     true},
    {"DisabledListener", [](EventDispatchTest&, eng::Node*, eng::EventListener* l) { l->setEnabled(false); },
     false},
    {"DetachedNode", [](EventDispatchTest&, eng::Node* n, eng::EventListener*) { detach(n); }, false},
    {"DetachedAndAddedElsewhere",
     [](EventDispatchTest& t, eng::Node* n, eng::EventListener*) {
         // The front child is the plain node that the test adds first. `n` has already been taken
         // out, so it cannot end up as its own parent.
         detach(n);
         static_cast<ListenerStateTest&>(t).runningScene()->getChildren().front()->addChild(n);
     },
     true},
    {"RegisteredBeforeTheNodeEntered",
     [](EventDispatchTest& t, eng::Node* n, eng::EventListener* l) {
         // The listener arrives already registered on a running node. It is taken off and
         // registered again while the node is outside the scene, so entering the scene has to
         // activate it.
         detach(n);
         eng::Director::getInstance().getEventDispatcher().removeEventListener(l);
         eng::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, n);
         static_cast<ListenerStateTest&>(t).runningScene()->addChild(n);
     },
     true},
    {"SceneCoveredByAPushedScene",
     [](EventDispatchTest&, eng::Node*, eng::EventListener*) {
         eng::Director::getInstance().pushScene(eng::Scene::create());
         // Lets the pushed scene take over before the touch is sent; `node` then belongs to a
         // scene that is no longer running.
         ListenerStateTest::frame();
     },
     false},
};

TEST_P(ListenerStateTest, CalledOnlyWhileItsNodeIsRunningAndActive) {
    addNode(scene);  // somewhere else to go
    // Keeps the node alive through the cases that detach it, when the scene has let go of it.
    eng::RefPtr<eng::Node> node(addNode(scene));
    auto* listener = recorder("node", false, false);
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node.get());

    GetParam().arrange(*this, node.get(), listener);
    touch(Code::Began, 0);

    // One began is enough to tell: the recorder does not claim the touch, so the journal holds a
    // single entry or none.
    EXPECT_EQ(journalText(), GetParam().delivered ? "node began" : "");
}

INSTANTIATE_TEST_SUITE_P(States, ListenerStateTest, ::testing::ValuesIn(kStateCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct MisuseCase {
    const char* name;
    // `added` is registered with fixed priority -1; `spare` is not registered.
    std::function<void(eng::EventDispatcher&, eng::EventListener* added, eng::EventListener* spare,
                       eng::Node*)>
        call;
    // Text that the log must contain after the call.
    const char* logged;
    // The whole journal after one touch. It is mostly "added began", because a refused call has to
    // leave the existing registration working.
    const char* expected;
};

const MisuseCase kMisuseCases[] = {
    {"RemoveTwice",
     [](eng::EventDispatcher& d, eng::EventListener* added, eng::EventListener*, eng::Node*) {
         // The first removal is valid, which is why this case expects an empty journal; the second
         // one is the mistake. The pointer is still good for it, as no frame has drained the pool
         // since the listener was created.
         d.removeEventListener(added);
         d.removeEventListener(added);
     },
     "removeEventListener: listener not registered", ""},
    {"RemoveNeverAdded",
     [](eng::EventDispatcher& d, eng::EventListener*, eng::EventListener* spare, eng::Node*) {
         d.removeEventListener(spare);
     },
     "removeEventListener: listener not registered", "added began"},
    {"RemoveNull",
     [](eng::EventDispatcher& d, eng::EventListener*, eng::EventListener*, eng::Node*) {
         d.removeEventListener(nullptr);
     },
     "removeEventListener: listener not registered", "added began"},
    {"AddTwiceFixed",
     [](eng::EventDispatcher& d, eng::EventListener* added, eng::EventListener*, eng::Node*) {
         // A single "added began" shows that the listener has not been entered a second time.
         d.addEventListenerWithFixedPriority(added, -2);
     },
     "addEventListenerWithFixedPriority: listener already added", "added began"},
    {"AddTwiceToANode",
     [](eng::EventDispatcher& d, eng::EventListener* added, eng::EventListener*, eng::Node* node) {
         d.addEventListenerWithSceneGraphPriority(added, node);
     },
     "addEventListenerWithSceneGraphPriority: listener already added", "added began"},
    {"FixedPriorityZero",
     [](eng::EventDispatcher& d, eng::EventListener*, eng::EventListener* spare, eng::Node*) {
         // The spare listener must stay out: had it been accepted, "spare began" would follow in
         // the journal.
         d.addEventListenerWithFixedPriority(spare, 0);
     },
     "priority 0 is kept for the scene graph", "added began"},
    {"NoNode",
     [](eng::EventDispatcher& d, eng::EventListener*, eng::EventListener* spare, eng::Node*) {
         d.addEventListenerWithSceneGraphPriority(spare, nullptr);
     },
     "no listener or no node", "added began"},
    {"SetPriorityZero",
     [](eng::EventDispatcher& d, eng::EventListener* added, eng::EventListener*, eng::Node*) {
         d.setPriority(added, 0);
     },
     "setPriority: priority 0", "added began"},
    {"SetPriorityUnregistered",
     [](eng::EventDispatcher& d, eng::EventListener*, eng::EventListener* spare, eng::Node*) {
         d.setPriority(spare, 3);
     },
     "setPriority: listener not registered", "added began"},
    {"SetPriorityOfSceneGraphListener",
     [](eng::EventDispatcher& d, eng::EventListener*, eng::EventListener* spare, eng::Node* node) {
         d.addEventListenerWithSceneGraphPriority(spare, node);
         // Registering on the node is valid, so `spare` is called. Had -5 been accepted it would
         // run before `added` at -1; the expected order shows that it kept its scene-graph place.
         d.setPriority(spare, -5);
     },
     "setPriority: listener has scene-graph priority", "added began, spare began"},
};

class DispatcherMisuseTest : public EventDispatchTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(DispatcherMisuseTest, LoggedAndIgnored) {
    auto* added = recorder("added", false, false);
    dispatcher().addEventListenerWithFixedPriority(added, -1);
    // Not registered in most cases, so the dispatcher does not own it; the counted pointer keeps
    // it alive whatever the case does.
    eng::RefPtr<eng::EventListener> spare(recorder("spare", false, false));

    GetParam().call(dispatcher(), added, spare.get(), addNode(scene));
    touch(Code::Began, 0);

    // SetUp clears the log before each test, so a match cannot come from an earlier case.
    EXPECT_TRUE(eng::logContains(GetParam().logged, eng::kEngineTag));
    EXPECT_EQ(journalText(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Calls, DispatcherMisuseTest, ::testing::ValuesIn(kMisuseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventDispatchTest, FreeingANodeUnregistersItsListeners) {
    eng::RefPtr<eng::Node> node(eng::Node::create());
    eng::RefPtr<eng::EventListener> listener(recorder("node", false, false));
    dispatcher().addEventListenerWithSceneGraphPriority(listener.get(), node.get());
    // Drains the pool, leaving `node` as the last reference. The node was never added to a scene,
    // so the reset below destroys it.
    frame();

    node.reset();

    EXPECT_FALSE(listener->isRegistered());
    EXPECT_EQ(listener->getSceneGraphNode(), nullptr);
    // One reference, the test's own, shows that the dispatcher has released its share and not just
    // marked the listener as unregistered.
    EXPECT_EQ(listener->getReferenceCount(), 1u);
}

TEST_F(EventDispatchTest, RemovingListenersForATarget) {
    for (bool recursive : {false, true}) {
        SCOPED_TRACE(recursive ? "recursive" : "target only");
        journal.clear();
        eng::Node* parent = addNode(scene);
        eng::Node* child = addNode(parent);
        dispatcher().addEventListenerWithSceneGraphPriority(recorder("parent", false, false), parent);
        dispatcher().addEventListenerWithSceneGraphPriority(recorder("child", false, false), child);
        dispatcher().addEventListenerWithFixedPriority(recorder("fixed", false, false), 1);

        // Without recursion just the parent's listener goes and the child's stays. The fixed
        // listener has no node, so it survives both rounds.
        dispatcher().removeEventListenersForTarget(parent, recursive);
        touch(Code::Began, 0);
        // Ends touch 0, so that the second round can begin a touch with the same id.
        touch(Code::Ended, 0);

        EXPECT_EQ(journalText(), recursive ? "fixed began" : "child began, fixed began");
        // The nodes of the first round stay in the scene, but without listeners they add nothing
        // to the second journal.
        dispatcher().removeAllEventListeners();
    }
}

TEST_F(EventDispatchTest, PausingListenersOfASubtree) {
    eng::Node* parent = addNode(scene);
    eng::Node* child = addNode(parent);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("parent", false, false), parent);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("child", false, false), child);

    dispatcher().pauseEventListenersForTarget(parent, true);
    touch(Code::Began, 0);
    touch(Code::Ended, 0);
    dispatcher().resumeEventListenersForTarget(parent, true);
    touch(Code::Began, 1);

    // The touch sent during the pause leaves no entry. After resuming, the child comes before its
    // parent, the reverse of the order in which they were registered.
    EXPECT_EQ(journalText(), "child began, parent began");
}

TEST_F(EventDispatchTest, DisabledDispatcherDropsTouchesAndKeysButNotCustomEvents) {
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("touch", true, false), scene);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode, eng::Event*) { journal.push_back("key"); };
    dispatcher().addEventListenerWithFixedPriority(keys, 1);
    dispatcher().addCustomEventListener("c", [this](eng::EventCustom*) { journal.push_back("custom"); });

    dispatcher().setEnabled(false);
    touch(Code::Began, 0);
    press(eng::KeyCode::Back, false);
    dispatcher().dispatchCustomEvent("c");
    dispatcher().setEnabled(true);
    // A new id gives a fresh touch. The single "touch began" and "key" also show that input sent
    // while the dispatcher was off is dropped, not kept for later.
    touch(Code::Began, 1);
    press(eng::KeyCode::Back, false);

    EXPECT_EQ(journalText(), "custom, touch began, key");
}

TEST_F(EventDispatchTest, TouchesAreOffWhileAFadeRuns) {
    eng::Scene* next = eng::Scene::create();
    eng::Node* button = addNode(next);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("button", false, false), button);
    // A listener without a node shows that the fade holds back touches altogether, not just those
    // meant for the nodes of one scene.
    dispatcher().addEventListenerWithFixedPriority(recorder("fixed", false, false), -1);
    director().replaceScene(eng::TransitionFade::create(0.5f, next));
    // Starts the transition. The two touches below take a frame each, a few sixtieths of a second,
    // and so fall well inside the 0.5 second fade.
    frame();

    touch(Code::Began, 0);
    touch(Code::Ended, 0);
    // 40 frames of 1/60 second are about 0.67 seconds, longer than the fade.
    for (int i = 0; i < 40; ++i)
        frame();
    // Stops the test if the fade is still running, since the last touch would then say nothing
    // about the state after it.
    ASSERT_EQ(director().getRunningScene(), next);
    touch(Code::Began, 1);

    EXPECT_EQ(journalText(), "fixed began, button began");
}

TEST_F(EventDispatchTest, CustomEventsReachBothScenesOfAFadeIncomingFirst) {
    // Keeps the bare pointer to the label, which is fine for string literals because they outlive
    // the listener.
    auto note = [this](const char* label) {
        return eng::EventListenerCustom::create(
            "loaded", [this, label](eng::EventCustom*) { journal.push_back(label); });
    };
    dispatcher().addEventListenerWithSceneGraphPriority(note("outgoing"), addNode(scene));
    eng::Scene* next = eng::Scene::create();
    dispatcher().addEventListenerWithSceneGraphPriority(note("incoming"), addNode(next));
    director().replaceScene(eng::TransitionFade::create(0.5f, next));
    // One frame is enough for the incoming scene to be running beside the outgoing one.
    frame();

    dispatcher().dispatchCustomEvent("loaded");

    // `outgoing` was registered first and both use scene-graph priority, so the order comes from
    // the scenes and not from registration.
    EXPECT_EQ(journalText(), "incoming, outgoing");
}

}  // namespace
}  // namespace eventstest
