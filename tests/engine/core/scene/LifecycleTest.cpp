// The node tree's enter and exit callbacks in order: adding and removing children, replacing scenes with and
// without a fade, reparenting, actions that remove their node, and the order of children.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/actions/Action.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transition.h"
#include "tests/support/Harness.h"

namespace {

using mivel::test::Harness;

// Probe nodes append "name event" strings to this one journal, and most tests compare it whole, so
// the order of callbacks is checked along with their presence. A test builds a Harness, changes
// the tree or asks the Director for another scene, then steps frames, because scene changes and
// pool releases take effect only there. Clearing the journal midway hides the setup entries. Where
// actions and timers matter, plain counters fed by StepAction and schedule() take the journal's
// place. The journal lives outside the nodes since their destructors write to it too.
std::vector<std::string> gJournal;

// Records every lifecycle callback under its name.
class Probe : public eng::Node {
public:
    // The pool holds the only reference on return, so a probe must get a parent or a RefPtr before
    // the next step drains the pool.
    static Probe* create(const std::string& name) {
        auto* p = new Probe();
        p->setName(name);
        p->autorelease();
        return p;
    }
    // getName() still works here because the Node base is destroyed only after this body.
    ~Probe() override { gJournal.push_back(getName() + " destroyed"); }
    // The entry goes in before the base call, which passes the event on to the children. Writing
    // it afterwards would put a child's line ahead of its parent's.
    void onEnter() override {
        gJournal.push_back(getName() + " enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        gJournal.push_back(getName() + " enterFinished");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        gJournal.push_back(getName() + " exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        gJournal.push_back(getName() + " exit");
        Node::onExit();
    }
    void cleanup() override {
        gJournal.push_back(getName() + " cleanup");
        Node::cleanup();
    }
};

// The scene is a plain one that journals nothing, so the entries seen in the tests come from the
// probe inside it.
eng::Scene* sceneWithProbe(const std::string& name) {
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(Probe::create(name));
    return scene;
}

// Calls `fn` with the node on each step, forever.
class StepAction : public eng::ActionInterval {
public:
    // The duration only has to outlast the few frames a test runs, so the action does not finish
    // by itself.
    static StepAction* create(std::function<void(eng::Node*)> fn) {
        auto* a = new StepAction();
        a->initWithDuration(1000);
        a->fn_ = std::move(fn);
        a->autorelease();
        return a;
    }
    // The copied function still refers to the same captured counters, so a clone would count into
    // the same test variables.
    StepAction* clone() const override { return create(fn_); }
    // The progress value is ignored, as only the fact of being stepped matters.
    void update(float) override { fn_(getTarget()); }

private:
    std::function<void(eng::Node*)> fn_;
};

class Lifecycle : public ::testing::Test {
protected:
    // The journal is global, and nodes freed while an earlier test was ending can have written to
    // it after that test's last check.
    void SetUp() override { gJournal.clear(); }
};

// The branch is built while detached, which journals nothing. Adding it to the running scene sends
// enter through the whole branch before enterFinished starts, and removal finishes each of its
// three passes in the same way.
TEST_F(Lifecycle, AddingAndRemovingChildrenOfARunningScene) {
    Harness h;
    Probe* parent = Probe::create("parent");
    parent->addChild(Probe::create("child"));
    h.scene()->addChild(parent);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"parent enter", "child enter", "parent enterFinished",
                                                  "child enterFinished"}));
    EXPECT_TRUE(parent->isRunning());
    gJournal.clear();
    parent->removeFromParentAndCleanup(true);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"parent exitStart", "child exitStart", "parent exit",
                                                  "child exit", "parent cleanup", "child cleanup"}));
    h.step();  // the pool releases what create() handed it
    // The parent's destructor body writes its line before the Node base lets go of the children,
    // so the child's line comes last.
    EXPECT_EQ(gJournal.back(), "child destroyed");
}

TEST_F(Lifecycle, ReplacingWithoutTransitionEndsTheOldSceneBeforeTheNewOneEnters) {
    Harness h;
    eng::Director::getInstance().replaceScene(sceneWithProbe("a"));
    h.step();
    gJournal.clear();
    eng::Director::getInstance().replaceScene(sceneWithProbe("b"));
    EXPECT_TRUE(gJournal.empty()) << "the change waits for the next frame";
    h.step();
    // The destroyed line stands before "b enter" because the earlier step drained the pool,
    // leaving no reference to the old scene once the change drops it.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"a exitStart", "a exit", "a cleanup", "a destroyed",
                                                  "b enter", "b enterFinished"}));
}

// Both calls fall in one frame, so the second displaces a scene that is still pending. Having
// never entered, the first one gets no exit or cleanup lines either.
TEST_F(Lifecycle, TheLastReplaceOfAFrameWins) {
    Harness h;
    eng::Director::getInstance().replaceScene(sceneWithProbe("first"));
    eng::Director::getInstance().replaceScene(sceneWithProbe("second"));
    h.step();
    // The first scene never enters; it dies when the frame's pool drains.
    EXPECT_EQ(gJournal,
              (std::vector<std::string>{"second enter", "second enterFinished", "first destroyed"}));
}

TEST_F(Lifecycle, FadeTransitionOrderAndInputSwitchedOff) {
    Harness h;
    eng::Director& director = eng::Director::getInstance();
    director.replaceScene(sceneWithProbe("out"));
    h.step();
    gJournal.clear();
    director.replaceScene(eng::TransitionFade::create(0.8f, sceneWithProbe("in")));
    h.step();
    EXPECT_EQ(gJournal, (std::vector<std::string>{"out exitStart", "in enter"}));
    EXPECT_FALSE(director.getEventDispatcher().isEnabled());
    // 0.7 stays short of the 0.8 fade, and the further 0.2 brings the total to 0.9, past its end.
    h.advance(0.7);
    EXPECT_EQ(gJournal.size(), 2u) << "nothing more until the fade ends";
    h.advance(0.2);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"out exitStart", "in enter", "out exit", "out cleanup",
                                                  "out destroyed", "in enterFinished"}));
    EXPECT_TRUE(director.getEventDispatcher().isEnabled());
    // The running scene is now the incoming scene itself and no longer the transition that wrapped
    // it, so its first child is the probe.
    EXPECT_EQ(director.getRunningScene()->getChildren().front()->getName(), "in");
}

TEST_F(Lifecycle, AReplaceDuringAFadeEndsBothOfItsScenes) {
    Harness h;
    eng::Director& director = eng::Director::getInstance();
    director.replaceScene(sceneWithProbe("out"));
    h.step();
    director.replaceScene(eng::TransitionFade::create(0.8f, sceneWithProbe("in")));
    h.step();
    gJournal.clear();
    director.replaceScene(sceneWithProbe("later"));
    h.step();
    // "out exitStart" is absent because it was sent when the fade began, before the journal was
    // cleared. Only these five entries are compared in order, which leaves open when the destroyed
    // lines arrive.
    std::vector<std::string> expected{"out exit", "out cleanup", "in exitStart", "in exit", "in cleanup"};
    ASSERT_GE(gJournal.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(gJournal.begin(), gJournal.begin() + 5), expected);
    EXPECT_EQ(gJournal.back(), "later enterFinished");
    // The fade switched input off and was cut short, so ending it early has to switch input back
    // on as well.
    EXPECT_TRUE(director.getEventDispatcher().isEnabled());
}

TEST_F(Lifecycle, SceneChangeStopsEveryDescendantIncludingSharedNodes) {
    Harness h;
    // A process-wide object that outlives scenes, like the ship: the scene adds it, the change must clean it.
    eng::RefPtr<eng::Node> shared(eng::Node::create());
    // The extra level makes the shared node a grandchild of the scene, so cleaning direct children
    // alone would not pass.
    eng::Node* holder = eng::Node::create();
    holder->addChild(shared.get());
    h.scene()->addChild(holder);
    int actionSteps = 0, timerCalls = 0;
    shared->runAction(StepAction::create([&](eng::Node*) { ++actionSteps; }));
    shared->schedule([&](float) { ++timerCalls; }, 0, "tick");
    h.step();
    EXPECT_EQ(actionSteps, 1);
    EXPECT_EQ(timerCalls, 1);

    eng::Director::getInstance().replaceScene(eng::Scene::create());
    // The first step makes the change and the other two would expose an action or timer still
    // ticking. Both counters stay at 1, so nothing fires in the changing frame either.
    h.step(3);
    EXPECT_EQ(actionSteps, 1);
    EXPECT_EQ(timerCalls, 1);
    EXPECT_EQ(shared->getParent(), nullptr) << "the old scene and its tree are gone";
    EXPECT_EQ(shared->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(shared->isScheduled("tick"));
}

TEST_F(Lifecycle, ReparentingWithoutCleanupKeepsActionsAndSchedulesPausedWhileDetached) {
    Harness h;
    eng::Node* a = eng::Node::create();
    eng::Node* b = eng::Node::create();
    eng::Node* friendNode = eng::Node::create();
    h.scene()->addChild(a);
    h.scene()->addChild(b);
    a->addChild(friendNode);
    int steps = 0, calls = 0;
    friendNode->runAction(StepAction::create([&](eng::Node*) { ++steps; }));
    friendNode->schedule([&](float) { ++calls; }, 0, "loop");
    h.step();
    // The step above drained the pool, so the parent held the last reference. Without this one the
    // removal would free the node.
    eng::RefPtr<eng::Node> keep(friendNode);
    friendNode->removeFromParentAndCleanup(false);
    h.step(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(calls, 1);
    b->addChild(friendNode);
    h.step();
    // The count goes from 1 to 2, so the two detached frames are neither counted nor made up for
    // later.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(calls, 2);
}

// Removal with cleanup stops the node's actions while one of them is still inside its own update,
// so the walk over actions must cope with its list changing. The second action tries the same
// through stopAllActions().
TEST_F(Lifecycle, AnActionMayRemoveItsOwnNode) {
    Harness h;
    Probe* victim = Probe::create("victim");
    h.scene()->addChild(victim);
    victim->runAction(StepAction::create([](eng::Node* n) { n->removeFromParentAndCleanup(true); }));
    victim->runAction(StepAction::create([](eng::Node* n) { n->stopAllActions(); }));
    h.step(3);
    EXPECT_EQ(gJournal.back(), "victim destroyed");
}

TEST_F(Lifecycle, RunningAnActionOnADetachedNodeWaitsUntilItEnters) {
    Harness h;
    // No parent holds this node during the first two steps, so the RefPtr keeps it alive when the
    // pool drains.
    eng::RefPtr<eng::Node> loose(eng::Node::create());
    int steps = 0;
    loose->runAction(StepAction::create([&](eng::Node*) { ++steps; }));
    h.step(2);
    EXPECT_EQ(steps, 0);
    h.scene()->addChild(loose.get());
    h.step();
    EXPECT_EQ(steps, 1);
}

TEST_F(Lifecycle, ChildrenSortByLocalZThenArrival) {
    Harness h;
    eng::Node* parent = eng::Node::create();
    std::vector<std::pair<const char*, int>> adds{{"a", 1}, {"b", -1}, {"c", 1}, {"d", 0}};
    for (auto [name, z] : adds) {
        eng::Node* n = eng::Node::create();
        n->setName(name);
        parent->addChild(n, z);
    }
    // Setting the value it already has still counts. The order by z is b (-1), d (0), then c and a
    // (both 1), giving "bdca", where without this call it would be "bdac".
    parent->getChildByName("a")->setLocalZOrder(1);  // a new arrival: now after c
    parent->sortAllChildren();
    std::string order;
    for (eng::Node* n : parent->getChildren())
        order += n->getName();
    EXPECT_EQ(order, "bdca");
}

}  // namespace
