// Tree changes made from inside the engine's own walks: every lifecycle callback and every scheduler callback
// removes its node, an earlier or a later sibling, its parent, or adds a node, while the walk that called it
// is still going. Each case must leave a consistent tree (every child running exactly when its parent runs)
// and give every node a well-formed sequence of callbacks; under AddressSanitizer a walk that touches a freed
// node fails the case.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace {

using mivel::test::Harness;

enum class Walk { Enter, EnterFinished, ExitStart, Exit, Cleanup, Update, Timer };
enum class Move { RemoveSelf, RemoveEarlierSibling, RemoveLaterSibling, RemoveParent, AddNode };

const char* walkName(Walk w) {
    static const char* names[] = {"enter",   "enterFinished", "exitStart", "exit",
                                  "cleanup", "update",        "timer"};
    return names[int(w)];
}
const char* moveName(Move m) {
    static const char* names[] = {"removes itself", "removes an earlier sibling", "removes a later sibling",
                                  "removes its parent", "adds a node"};
    return names[int(m)];
}

// Where each node is in its lifecycle, by name; kept outside the nodes, which may be freed.
enum class Phase { Out, In, Leaving };
std::map<std::string, Phase> gPhase;

// Checks its own callback order and, once, makes its move from the callback of its walk.
class Mover : public eng::Node {
public:
    static Mover* create(const std::string& name, Walk walk = Walk::Enter, Move move = Move::AddNode,
                         bool acts = false) {
        auto* m = new Mover();
        m->init();
        m->setName(name);
        m->walk_ = walk;
        m->move_ = move;
        m->armed_ = acts;
        m->autorelease();
        gPhase[name] = Phase::Out;
        return m;
    }
    void onEnter() override {
        EXPECT_EQ(gPhase[getName()], Phase::Out) << getName() << " entered twice";
        gPhase[getName()] = Phase::In;
        Node::onEnter();
        if (walk_ == Walk::Update) scheduleUpdate();
        if (walk_ == Walk::Timer) schedule([this](float) { act(); }, 0, "timer");
        if (walk_ == Walk::Enter) act();
    }
    void onEnterTransitionDidFinish() override {
        EXPECT_EQ(gPhase[getName()], Phase::In) << getName() << " finished entering out of turn";
        Node::onEnterTransitionDidFinish();
        if (walk_ == Walk::EnterFinished) act();
    }
    void onExitTransitionDidStart() override {
        EXPECT_EQ(gPhase[getName()], Phase::In) << getName() << " started to exit out of turn";
        gPhase[getName()] = Phase::Leaving;
        Node::onExitTransitionDidStart();
        if (walk_ == Walk::ExitStart) act();
    }
    void onExit() override {
        EXPECT_NE(gPhase[getName()], Phase::Out) << getName() << " exited twice";
        gPhase[getName()] = Phase::Out;
        Node::onExit();
        if (walk_ == Walk::Exit) act();
    }
    void cleanup() override {
        Node::cleanup();
        if (walk_ == Walk::Cleanup) act();
    }
    void update(float) override {
        if (walk_ == Walk::Update) act();
    }

private:
    void act() {
        if (!armed_) return;
        armed_ = false;
        eng::Node* parent = getParent();
        switch (move_) {
            case Move::RemoveSelf:
                removeFromParentAndCleanup(true);
                break;
            case Move::RemoveEarlierSibling:
                if (parent) parent->removeChildByName("first", true);
                break;
            case Move::RemoveLaterSibling:
                if (parent) parent->removeChildByName("later", true);
                break;
            case Move::RemoveParent:
                if (parent) parent->removeFromParentAndCleanup(true);
                break;
            case Move::AddNode:
                if (parent) parent->addChild(Mover::create("added"));
                break;
        }
        // The callback goes on after its move, as game code does: this node must still be alive.
        setTag(getTag() + 1);
    }

    Walk walk_ = Walk::Enter;
    Move move_ = Move::AddNode;
    bool armed_ = false;
};

// Every child of a node in the tree names it as parent and runs exactly when it runs.
void expectConsistent(const eng::Node* node, const std::string& path) {
    for (const eng::Node* child : node->getChildren()) {
        std::string at = path + "/" + child->getName();
        EXPECT_EQ(child->getParent(), node) << at;
        EXPECT_EQ(child->isRunning(), node->isRunning()) << at;
        EXPECT_EQ(gPhase[child->getName()] == Phase::In, child->isRunning()) << at;
        expectConsistent(child, at);
    }
}

TEST(Reentry, EveryWalkSurvivesEveryTreeChangeFromItsCallbacks) {
    const Walk walks[] = {Walk::Enter,   Walk::EnterFinished, Walk::ExitStart, Walk::Exit,
                          Walk::Cleanup, Walk::Update,        Walk::Timer};
    const Move moves[] = {Move::RemoveSelf, Move::RemoveEarlierSibling, Move::RemoveLaterSibling,
                          Move::RemoveParent, Move::AddNode};
    for (Walk walk : walks) {
        for (Move move : moves) {
            SCOPED_TRACE(std::string("a ") + walkName(walk) + " callback that " + moveName(move));
            gPhase.clear();
            Harness h;
            // Only the tree holds the nodes once the pool has drained, so a removed node is freed at once.
            eng::RefPtr<eng::Node> parent(Mover::create("parent"));
            parent->addChild(Mover::create("first"));
            parent->addChild(Mover::create("actor", walk, move, true));
            parent->addChild(Mover::create("later"));
            parent->addChild(Mover::create("last"));
            h.step();
            h.scene()->addChild(parent.get());
            parent.reset();
            h.step(2);
            expectConsistent(h.scene(), "scene");
            // Leaving runs the exit walks; whatever is left of the branch is then taken out.
            if (eng::Node* branch = h.scene()->getChildByName("parent"))
                branch->removeFromParentAndCleanup(true);
            h.step();
            expectConsistent(h.scene(), "scene");
            EXPECT_TRUE(h.scene()->getChildren().empty());
            for (const auto& [name, phase] : gPhase)
                EXPECT_EQ(phase, Phase::Out) << name << " still entered after its branch left";
        }
    }
}

}  // namespace
