// Dispatch order across fixed negative, scene-graph and fixed positive priorities, for every kind of
// listener.
#include <map>
#include <tuple>

#include "tests/engine/core/events/EventDispatchTest.h"

namespace eventstest {
namespace {

// Describes one node to build. A parent has to come earlier in the list than its children, because
// it is looked up by label while the nodes are being made.
struct NodeSpec {
    const char* label;
    const char* parent;  // null: the scene
    // Ranks a node against its siblings only. In LocalZOnlyAmongSiblings c has -5 but still comes
    // before q, since its parent p at 1 is ahead of q at 0.
    int localZ;
    // Compared before the position in the tree. Nodes with equal values fall back to tree order: a
    // and b at 2 give "b a", and c at 0 follows.
    float globalZ;
};

struct FixedSpec {
    const char* label;
    // Below zero is served before the scene graph, above zero after it; smaller numbers go first
    // and equal ones keep the order of registration.
    int priority;
};

struct OrderCase {
    const char* name;
    std::vector<NodeSpec> nodes;  // built in this order, each with one listener
    std::vector<FixedSpec> fixed;
    // The labels in the order they should be called, separated by single spaces.
    const char* expected;
};

// Within the tree the order is front to back: later siblings before earlier ones at equal z, and
// children before their parent unless their local z is negative. In SubtreesFollowTheirRoots b
// arrived after a, so its whole subtree goes first; b1 at -1 lies behind b, while a1 at 0 lies in
// front of a. That gives "b b1 a1 a".
const OrderCase kOrderCases[] = {
    {"FixedAroundSceneGraph",
     {{"n", nullptr, 0, 0}},
     {{"p5", 5}, {"m10", -10}, {"p1", 1}, {"m1", -1}},
     "m10 m1 n p1 p5"},
    {"EqualFixedKeepRegistration", {}, {{"a", -3}, {"b", -3}, {"c", 2}, {"d", 2}}, "a b c d"},
    {"LaterSiblingFirst", {{"a", nullptr, 0, 0}, {"b", nullptr, 0, 0}, {"c", nullptr, 0, 0}}, {}, "c b a"},
    {"HigherLocalZFirst", {{"a", nullptr, 2, 0}, {"b", nullptr, 1, 0}, {"c", nullptr, 3, 0}}, {}, "c a b"},
    {"ChildBeforeParent", {{"p", nullptr, 0, 0}, {"c", "p", 0, 0}}, {}, "c p"},
    {"NegativeChildBehindParent", {{"p", nullptr, 0, 0}, {"c", "p", -1, 0}, {"d", "p", 1, 0}}, {}, "d p c"},
    {"SubtreesFollowTheirRoots",
     {{"a", nullptr, 0, 0}, {"a1", "a", 0, 0}, {"b", nullptr, 0, 0}, {"b1", "b", -1, 0}},
     {},
     "b b1 a1 a"},
    {"LocalZOnlyAmongSiblings", {{"p", nullptr, 1, 0}, {"c", "p", -5, 0}, {"q", nullptr, 0, 0}}, {}, "p c q"},
    {"GlobalZBeatsTree", {{"a", nullptr, 0, 1}, {"b", nullptr, 0, 0}, {"c", "b", 0, 0}}, {}, "a c b"},
    {"EqualGlobalZKeepsTreeOrder",
     {{"a", nullptr, 0, 2}, {"b", nullptr, 0, 2}, {"c", nullptr, 0, 0}},
     {},
     "b a c"},
    {"NegativeGlobalZBehindAll", {{"a", nullptr, 0, -1}, {"b", nullptr, 0, 0}}, {}, "b a"},
    {"Everything",
     {{"back", nullptr, -1, 0}, {"layer", nullptr, 0, 0}, {"button", "layer", 0, 0}, {"top", nullptr, 0, 0}},
     {{"late", 1}, {"dialog", -10000}, {"cover", -100}},
     "dialog cover top button layer back late"},
};

// Each row of the table is run once per kind. A new kind needs a case in kindName, labelled and
// fire, and an entry in the instantiation.
enum class Kind { OneByOne, AllAtOnce, Keyboard, Custom };

// The result becomes part of a test name, where GoogleTest accepts letters, digits and
// underscores.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::OneByOne:
            return "OneByOne";
        case Kind::AllAtOnce:
            return "AllAtOnce";
        case Kind::Keyboard:
            return "Keyboard";
        case Kind::Custom:
            return "Custom";
    }
    return "?";
}

class DispatchOrderTest : public EventDispatchTest,
                          public ::testing::WithParamInterface<std::tuple<OrderCase, Kind>> {
protected:
    // A listener of the kind under test that writes its label and lets the event go on.
    eng::EventListener* labelled(const std::string& label) {
        // The label is copied into the lambda, as the listener is called after labelled has
        // returned and the argument may be gone.
        auto note = [this, label] { journal.push_back(label); };
        switch (std::get<Kind>(GetParam())) {
            case Kind::OneByOne: {
                auto* l = eng::EventListenerTouchOneByOne::create();
                l->onTouchBegan = [note](eng::Touch*, eng::Event*) {
                    note();
                    // False declines the touch, so it stays free for the listeners further back.
                    return false;
                };
                return l;
            }
            case Kind::AllAtOnce: {
                auto* l = eng::EventListenerTouchAllAtOnce::create();
                l->onTouchesBegan = [note](const std::vector<eng::Touch*>&, eng::Event*) { note(); };
                return l;
            }
            case Kind::Keyboard: {
                auto* l = eng::EventListenerKeyboard::create();
                // Listens for the release, which has to match the kind of key event that fire
                // sends.
                l->onKeyReleased = [note](eng::KeyCode, eng::Event*) { note(); };
                return l;
            }
            case Kind::Custom:
                // The event name must be the same as the one dispatched in fire, or the journal
                // stays empty.
                return eng::EventListenerCustom::create("ping", [note](eng::EventCustom*) { note(); });
        }
        return nullptr;
    }

    // Sends one event that matches the callback set in labelled. Both touch kinds share the same
    // began touch, since they differ only in how the listener receives it.
    void fire() {
        switch (std::get<Kind>(GetParam())) {
            case Kind::OneByOne:
            case Kind::AllAtOnce:
                touch(Code::Began, 0);
                break;
            case Kind::Keyboard:
                press(eng::KeyCode::Back, false);
                break;
            case Kind::Custom:
                dispatcher().dispatchCustomEvent("ping");
                break;
        }
    }
};

TEST_P(DispatchOrderTest, FrontToBackBetweenFixedPriorities) {
    const OrderCase& c = std::get<OrderCase>(GetParam());
    std::map<std::string, eng::Node*> nodes;
    for (const NodeSpec& spec : c.nodes) {
        // The map's at() throws for an unknown label, so a row that names a parent too late fails
        // at once instead of hanging the node on the scene.
        eng::Node* node = addNode(spec.parent ? nodes.at(spec.parent) : scene, spec.localZ);
        node->setGlobalZOrder(spec.globalZ);
        nodes[spec.label] = node;
        dispatcher().addEventListenerWithSceneGraphPriority(labelled(spec.label), node);
    }
    // The fixed listeners are added after those of the nodes, so a negative one that is called
    // first owes this to its priority and not to early registration.
    for (const FixedSpec& spec : c.fixed)
        dispatcher().addEventListenerWithFixedPriority(labelled(spec.label), spec.priority);

    fire();

    std::string order;
    // Joined into one string so that a failure prints the whole order next to the expected one.
    // The separator is left out before the first label.
    for (const std::string& label : journal)
        order += (order.empty() ? "" : " ") + label;
    EXPECT_EQ(order, c.expected);
}

// Combines every row with every kind. The row name plus the kind gives each test a unique name,
// such as ChildBeforeParent_Keyboard.
INSTANTIATE_TEST_SUITE_P(Trees, DispatchOrderTest,
                         ::testing::Combine(::testing::ValuesIn(kOrderCases),
                                            ::testing::Values(Kind::OneByOne, Kind::AllAtOnce, Kind::Keyboard,
                                                              Kind::Custom)),
                         [](const auto& info) {
                             return std::string(std::get<OrderCase>(info.param).name) + "_" +
                                    kindName(std::get<Kind>(info.param));
                         });

// Siblings at equal z are served latest first, which would give b before a. Setting the local z
// again, even to the same value, makes a the latest, so it moves ahead of b.
TEST_F(EventDispatchTest, ReorderingMakesANodeArriveLast) {
    eng::Node* a = addNode(scene);
    eng::Node* b = addNode(scene);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("a", false, false), a);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("b", false, false), b);
    a->setLocalZOrder(0);  // same z, but a new order of arrival

    touch(Code::Began, 0);

    EXPECT_EQ(journalText(), "a began, b began");
}

// On a single node the first listener registered goes first, the opposite of the rule for
// siblings.
TEST_F(EventDispatchTest, ListenersOfOneNodeKeepRegistrationOrder) {
    eng::Node* node = addNode(scene);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("first", false, false), node);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("second", false, false), node);

    touch(Code::Began, 0);

    EXPECT_EQ(journalText(), "first began, second began");
}

TEST_F(EventDispatchTest, SetPriorityMovesAFixedListener) {
    auto* a = recorder("a", false, false);
    dispatcher().addEventListenerWithFixedPriority(a, -5);
    dispatcher().addEventListenerWithFixedPriority(recorder("b", false, false), -3);
    dispatcher().addEventListenerWithSceneGraphPriority(recorder("n", false, false), addNode(scene));
    // Moves a from the front, -5, across the scene graph to the back, 4. Without this call the
    // order would be a, b, n.
    dispatcher().setPriority(a, 4);

    touch(Code::Began, 0);

    EXPECT_EQ(a->getFixedPriority(), 4);
    EXPECT_EQ(journalText(), "b began, n began, a began");
}

}  // namespace
}  // namespace eventstest
