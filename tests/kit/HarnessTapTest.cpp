// The harness taps as a person would: what a finger could not reach or would not move is refused with the
// reason, and a refused tap does not reach the node. Tapping by name stays under the parent given. runUntil
// waits in game time and says when it gave up.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/base/Ref.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/TouchNode.h"
#include "tests/support/Harness.h"

namespace {

using mivel::test::Harness;
using mivel::test::TouchNode;

// Builds small scenes of named click nodes and checks both sides of each tap: the answer the
// harness gives and the names the nodes noted. A refusal must carry its reason and leave the list
// of clicks as it was. A frame is stepped between arranging a scene and tapping, so that the tap
// meets the scene as arranged. The harness sits behind a pointer because the table test needs a
// new one for each row. The last test leaves touches alone and counts frames against the time
// limit of runUntil.
class HarnessTap : public ::testing::Test {
public:
    void SetUp() override { harness = std::make_unique<Harness>(); }

    // A clickable kit node that notes its name in `clicks` when clicked.
    TouchNode* clickable(const std::string& name, eng::Rect box, eng::Node* parent) {
        TouchNode* n = TouchNode::create(name, box);
        // The name is captured by value because the handler runs long after this call has
        // returned.
        n->setOnClick([this, name](eng::Node*, TQTouchEvent*) { clicks.push_back(name); });
        parent->addChild(n);
        return n;
    }

    std::unique_ptr<Harness> harness;
    std::vector<std::string> clicks;
};

TEST_F(HarnessTap, RefusesWhatAFingerCouldNotReachAndSaysWhy) {
    // One row of the table: how to spoil the scene, and the part of the message that must then
    // appear. A row without a refusal expects the tap to succeed.
    struct Case {
        const char* what;
        // Arranges the scene around the target; the cover, if any, is named "cover".
        std::function<void(HarnessTap&, eng::Node* panel, TouchNode* target)> arrange;
        const char* refusal;  // null when the tap goes through to the target
    } cases[] = {
        {"in plain sight", [](HarnessTap&, eng::Node*, TouchNode*) {}, nullptr},
        {"hidden", [](HarnessTap&, eng::Node*, TouchNode* t) { t->setVisible(false); }, "'target' is hidden"},
        {"in a hidden panel", [](HarnessTap&, eng::Node* p, TouchNode*) { p->setVisible(false); },
         "'target' is hidden: 'panel' around it is"},
        {"off the screen",
         [](HarnessTap&, eng::Node*, TouchNode* t) {
             // The target is 200 wide, so at x = -900 no part of it reaches the screen.
             t->setPosition({-900, 100});
         },
         "'target' is off the screen"},
        {"disabled", [](HarnessTap&, eng::Node*, TouchNode* t) { t->setEnabled(false); },
         "'target' is disabled"},
        {"under a swallowing node in front",
         [](HarnessTap& f, eng::Node*, TouchNode*) {
             // The cover spans 0 to 400 both ways and so lies over the target's centre, 100 + 200
             // / 2 = 200, the point named in the message. Added to the scene after the panel, it
             // is in front.
             f.clickable("cover", {0, 0, 400, 400}, f.harness->scene());
         },
         "'target' is covered at (200, 200) by 'cover', which takes the touch"},
        {"under a modal with a fixed priority",
         [](HarnessTap& f, eng::Node*, TouchNode*) {
             TouchNode* modal = TouchNode::create("cover", {0, 0, 1363, 768});
             // A negative fixed priority is served before listeners in scene order, so this node
             // takes the touch by priority and not just by lying in front.
             modal->setTouchPriority(-5);
             modal->setOnClick([&f](eng::Node*, TQTouchEvent*) { f.clicks.push_back("cover"); });
             f.harness->scene()->addChild(modal);
         },
         "by 'cover', which takes the touch"},
        {"under a node in front that lets touches through",
         [](HarnessTap& f, eng::Node*, TouchNode*) {
             // The same cover as before, but it does not swallow the touch, so the target behind
             // it still gets its click.
             f.clickable("cover", {0, 0, 400, 400}, f.harness->scene())->setTouchSwallowsTouches(false);
         },
         nullptr},
        {"during a scene transition",
         [](HarnessTap&, eng::Node*, TouchNode*) {
             // No transition is run here; switching the dispatcher off produces the state that the
             // harness has to notice.
             eng::Director::getInstance().getEventDispatcher().setEnabled(false);
         },
         "touches are off while a scene transition runs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old harness is destroyed before the new one is built. Assigning alone would build
        // the new one first, and two would be alive at once.
        harness.reset();
        harness = std::make_unique<Harness>();
        clicks.clear();
        eng::Node* panel = eng::Node::create();
        panel->setName("panel");
        harness->scene()->addChild(panel);
        TouchNode* target = clickable("target", {100, 100, 200, 200}, panel);
        c.arrange(*this, panel, target);
        harness->step();
        ::testing::AssertionResult tapped = harness->tap(target);
        // Exactly one click counts as success, so a tap delivered twice would fail the row as
        // well.
        bool targetClicked = std::count(clicks.begin(), clicks.end(), "target") == 1;
        if (!c.refusal) {
            EXPECT_TRUE(tapped);
            EXPECT_TRUE(targetClicked);
        } else {
            EXPECT_FALSE(tapped);
            // Only a part of the message is looked for, which lets a row leave out details such as
            // the point; the full text is printed on failure.
            EXPECT_NE(std::string(tapped.message()).find(c.refusal), std::string::npos) << tapped.message();
            EXPECT_FALSE(targetClicked);
        }
        // The dispatcher is reached through the director and not owned by this test, so the row
        // that turned it off must not leave it off for what follows.
        eng::Director::getInstance().getEventDispatcher().setEnabled(true);
    }
}

TEST_F(HarnessTap, ANodeOutsideTheRunningSceneIsRefused) {
    // The node has no parent to hold it, so this reference keeps it alive through the tap.
    eng::RefPtr<TouchNode> loose(TouchNode::create("loose", {100, 100, 50, 50}));
    ::testing::AssertionResult tapped = harness->tap(loose.get());
    EXPECT_FALSE(tapped);
    EXPECT_NE(std::string(tapped.message()).find("'loose' is not in the running scene"), std::string::npos);
    // A null node is answered with a refusal and not followed.
    EXPECT_FALSE(harness->tap(nullptr));
}

TEST_F(HarnessTap, ByNameTheNodeIsLookedForUnderTheParentOnly) {
    eng::Node* left = eng::Node::create();
    left->setName("left");
    eng::Node* right = eng::Node::create();
    right->setName("right");
    harness->scene()->addChild(left);
    harness->scene()->addChild(right);
    clickable("ok", {100, 100, 100, 100}, left);
    clickable("ok", {700, 100, 100, 100}, right);
    // This name exists only on the left, so looking for it under the right parent shows that the
    // search does not spill over to a sibling.
    clickable("cancel", {300, 100, 100, 100}, left);
    harness->step();

    ASSERT_TRUE(harness->tap("ok", right));
    ASSERT_TRUE(harness->tap("ok", left));
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok", "ok"}));
    ::testing::AssertionResult missing = harness->tap("cancel", right);
    EXPECT_FALSE(missing);
    EXPECT_NE(std::string(missing.message()).find("no node named 'cancel' under 'right'"), std::string::npos)
        << missing.message();
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(HarnessTap, RunUntilStepsGameTimeAndSaysWhenItGivesUp) {
    int frames = 0;
    // An interval of 0 runs the counter once every frame.
    harness->scene()->schedule([&](float) { ++frames; }, 0, "count");
    ASSERT_TRUE(harness->runUntil([&] { return frames >= 30; }, 1));
    // The condition is checked after each frame, so the wait ends on the 30th and does not use up
    // its one second.
    EXPECT_EQ(frames, 30);
    // The condition is tried before any stepping, so even a limit of 0 succeeds and the count
    // stays at 30.
    EXPECT_TRUE(harness->runUntil([] { return true; }, 0)) << "a condition that holds needs no frame";
    EXPECT_EQ(frames, 30);

    ::testing::AssertionResult waited = harness->runUntil([] { return false; }, 0.5);
    EXPECT_FALSE(waited);
    // The 30 frames from before and 0.5 * 60 = 30 more make 60.
    EXPECT_EQ(frames, 60) << "half a second of 60 frames a second";
    EXPECT_NE(std::string(waited.message()).find("still not done after 0.5 s of game time"),
              std::string::npos);
}

}  // namespace
