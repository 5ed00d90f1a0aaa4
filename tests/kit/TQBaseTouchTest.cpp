// The kit's touch model: click and double-click rules, dragging, vetoes and clamping, one touched node,
// priorities and swallowing, invisible nodes, pinch, ending touches, and handlers that remove their node.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "kit/TQBase.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/TouchNode.h"
#include "tests/support/Harness.h"

namespace {

using eng::Vec2;
using mivel::test::Harness;
using mivel::test::TouchNode;

// 1 ms frames make click timings exact.
class TouchModel : public ::testing::Test {
protected:
    // At 0.001 s a frame, step(n) lets n milliseconds pass, which the double-click tests count on.
    void SetUp() override { harness = std::make_unique<Harness>(eng::HeadlessOptions{.frameStep = 0.001}); }
    void TearDown() override { harness.reset(); }

    // The box is in the coordinates of the parent, and with no parent given the node goes straight
    // into the scene.
    TouchNode* add(const std::string& name, eng::Rect box, eng::Node* parent = nullptr) {
        TouchNode* n = TouchNode::create(name, box);
        (parent ? parent : harness->scene())->addChild(n);
        return n;
    }
    // Writes both callbacks of every recorded node into one log, so a test can compare the order
    // across nodes as well as what each received.
    void record(TouchNode* n) {
        n->setOnClick([this, n](eng::Node*, TQTouchEvent*) { log.push_back(n->getName() + " click"); });
        n->setOnTouchEnded([this, n](eng::Node*, TQTouchEvent*) { log.push_back(n->getName() + " ended"); });
    }
    // Each helper queues one finger event and runs one frame, so the event is delivered and the
    // scheduler has ticked by the time it returns.
    void down(int id, Vec2 p) { harness->host().touchBegan(id, p), harness->step(); }
    void move(int id, Vec2 p) { harness->host().touchMoved(id, p), harness->step(); }
    void up(int id, Vec2 p) { harness->host().touchEnded(id, p), harness->step(); }

    std::unique_ptr<Harness> harness;
    std::vector<std::string> log;
};

// What counts is the furthest the finger has been, not where it lifts: every path ends at its
// start, yet reaching 15 on one axis loses the click. The axes are judged apart, since the offset
// (-14, -14) is nearly 20 points away in a straight line and still clicks.
TEST_F(TouchModel, ClickThresholdIsFifteenPointsInWorldSpace) {
    struct Case {
        const char* name;
        std::vector<Vec2> path;  // offsets from the start, in world points
        bool click;
    } cases[] = {
        {"still", {}, true},
        {"wander 14 and back", {{14, 0}, {0, 14}, {-14, -14}, {0, 0}}, true},
        {"15 on x then back", {{15, 0}, {0, 0}}, false},
        {"15 on y then back", {{0, -15}, {0, 0}}, false},
    };
    for (const Case& c : cases) {
        eng::Node* parent = eng::Node::create();
        // At scale 2, 15 world points are only 7.5 in the node's own space, so a threshold
        // measured there would wrongly let the 15-point paths click.
        parent->setScale(2);  // world space, not the node's own, decides
        harness->scene()->addChild(parent);
        TouchNode* n = add("n", {0, 0, 200, 200}, parent);
        int clicks = 0;
        n->setOnClick([&](eng::Node*, TQTouchEvent*) { ++clicks; });
        Vec2 start(100, 100);
        down(0, start);
        for (Vec2 d : c.path)
            move(0, start + d);
        up(0, start);
        EXPECT_EQ(clicks == 1, c.click) << c.name;
        parent->removeFromParent();
        harness->step(300);  // past any double-click window
    }
}

// The limit is inclusive: finger-ups 250 ms apart make a double click, and 251 ms apart make two
// clicks. Without a double-click callback a quick second tap is an ordinary click.
TEST_F(TouchModel, DoubleClicksFollowThe250msRule) {
    struct Case {
        int gapMs;  // between the two finger-ups
        bool withDoubleCallback;
        std::vector<std::string> expected;
    } cases[] = {
        {250, true, {"click", "dbl"}},
        {251, true, {"click", "click"}},
        {100, false, {"click", "click"}},
    };
    for (const Case& c : cases) {
        TouchNode* n = add("n", {0, 0, 100, 100});
        std::vector<std::string> seen;
        n->setOnClick([&](eng::Node*, TQTouchEvent*) { seen.push_back("click"); });
        if (c.withDoubleCallback)
            n->setOnDoubleClick([&](eng::Node*, TQTouchEvent*) { seen.push_back("dbl"); });
        harness->tap({50, 50});
        // For a gap of 250 this waits 248 frames, then the second tap's down and up take two more,
        // which puts the finger-ups exactly 250 ms apart.
        harness->step(c.gapMs - 2);  // a tap takes two 1 ms frames
        harness->tap({50, 50});
        EXPECT_EQ(seen, c.expected) << c.gapMs;
        n->removeFromParent();
        // Lets 300 ms pass so that the next case's first tap cannot pair with this one's last.
        harness->step(300);
    }
}

// The first click is reported at once and not held back to see whether a second follows. A double
// click does not close the window either, so the third tap pairs with the second and gives another
// one.
TEST_F(TouchModel, QuickTapsGiveClickThenDoubleClicks) {
    TouchNode* n = add("n", {0, 0, 100, 100});
    std::vector<std::string> seen;
    n->setOnClick([&](eng::Node*, TQTouchEvent*) { seen.push_back("click"); });
    n->setOnDoubleClick([&](eng::Node*, TQTouchEvent*) { seen.push_back("dbl"); });
    for (int i = 0; i < 3; ++i)
        harness->tap({50, 50});
    EXPECT_EQ(seen, (std::vector<std::string>{"click", "dbl", "dbl"}));
}

TEST_F(TouchModel, DragAndTapOnAClickableMovableNode) {
    TouchNode* n = add("n", {100, 100, 100, 100});
    std::vector<std::string> seen;
    n->setOnClick([&](eng::Node*, TQTouchEvent*) { seen.push_back("click"); });
    n->setOnMoveEnded([&](eng::Node*, TQTouchEvent*) { seen.push_back("moveEnded"); });
    // The finger travels (100, 20), so the node goes from (100, 100) to (200, 120) and keeps its
    // distance to the finger. That is far past the click threshold, so only the end of the move is
    // reported.
    harness->drag({150, 150}, {250, 170}, 0.02);
    EXPECT_EQ(seen, (std::vector<std::string>{"moveEnded"}));
    EXPECT_EQ(n->getPosition(), Vec2(200, 120)) << "relative move follows the finger";
    seen.clear();
    harness->step(300);
    harness->tap({250, 170});
    EXPECT_EQ(seen, (std::vector<std::string>{"click"}));
}

TEST_F(TouchModel, WillMoveToCanRedirectOrVetoAndTheRectangleClampsBothAxes) {
    TouchNode* n = add("n", {100, 100, 100, 100});
    int moving = 0;
    bool veto = false;
    // The callback gets the proposed position before it is applied. It may edit it in place, and
    // returning false leaves the node where it is.
    n->setOnWillMoveTo([&](eng::Node*, TQTouchEvent* e) {
        if (veto) return false;
        e->position.y = 500;  // redirect
        return true;
    });
    n->setOnMoving([&](eng::Node*, TQTouchEvent*) { ++moving; });
    down(0, {150, 150});
    move(0, {160, 150});
    // x follows the finger by 10, from 100 to 110, while y is the value the callback wrote.
    EXPECT_EQ(n->getPosition(), Vec2(110, 500));
    EXPECT_EQ(moving, 1);
    veto = true;
    move(0, {190, 150});
    EXPECT_EQ(n->getPosition(), Vec2(110, 500));
    EXPECT_EQ(moving, 1) << "a veto suppresses the moving callback";
    up(0, {190, 150});

    TouchNode* pinned = add("pinned", {400, 100, 100, 100});
    pinned->setMoveAble(true);
    // The rectangle limits the node's position, not its outline: x may only be 400 and y may run
    // from 100 to 150.
    pinned->setMoveAbleRect({400, 100, 0, 50});
    pinned->setRelativeMove(false);
    harness->drag({450, 150}, {600, 400}, 0.02);
    EXPECT_EQ(pinned->getPosition(), Vec2(400, 150)) << "width 0 pins x; y stops at the top of the range";

    TouchNode* inverted = add("inverted", {700, 100, 100, 100});
    inverted->setMoveAble(true);
    // Negative sizes reach back from the origin, so the range is 650 to 700 on x and 50 to 100 on
    // y. A drag up and to the right is held at the larger bounds, where the node already stands.
    inverted->setMoveAbleRect({700, 100, -50, -50});  // given the wrong way round
    harness->drag({750, 150}, {900, 300}, 0.02);
    EXPECT_EQ(inverted->getPosition(), Vec2(700, 100));
}

TEST_F(TouchModel, OneTouchedNodeAtATime) {
    TouchNode* a = add("a", {0, 0, 100, 100});
    TouchNode* b = add("b", {200, 0, 100, 100});
    record(a);
    record(b);
    // Finger 0 stays down on a through both taps below, so a holds the touch the whole time.
    down(0, {50, 50});
    harness->tap({250, 50}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{})) << "b refuses a second finger while a holds one";
    // The setting belongs to the node being touched: switching it off on b is enough, though a
    // keeps the default.
    b->setTouchOneNodeOnce(false);
    harness->tap({250, 50}, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"b click", "b ended"}));
    up(0, {50, 50});
    EXPECT_EQ(log.back(), "a ended");
}

// Lower numbers are asked first, and a node that swallows keeps the touch from those after it.
// Nodes left at 0 follow the scene graph and come after the negative ones.
TEST_F(TouchModel, PrioritiesAndSwallowing) {
    TouchNode* graph = add("graph", {0, 0, 100, 100});
    TouchNode* minus5 = TouchNode::create("-5", {0, 0, 100, 100});
    TouchNode* minus10 = TouchNode::create("-10", {0, 0, 100, 100});
    // The priorities are set before addChild because a node registers for touches when it enters
    // the scene, and a later change is ignored.
    minus5->setTouchPriority(-5);
    minus10->setTouchPriority(-10);
    harness->scene()->addChild(minus5);
    harness->scene()->addChild(minus10);
    for (TouchNode* n : {graph, minus5, minus10})
        record(n);
    harness->tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"-10 click", "-10 ended"}));

    log.clear();
    graph->setTouchPriority(-20);  // registered with scene-graph priority already: ignored
    minus10->setTouchSwallowsTouches(false);
    harness->step(300);
    harness->tap({50, 50});
    // -10 now lets the touch through, but -5 still swallows it, so graph hears nothing. Had
    // graph's -20 been accepted, it would have come first.
    EXPECT_EQ(log, (std::vector<std::string>{"-10 click", "-10 ended", "-5 click", "-5 ended"}));

    log.clear();
    EXPECT_EQ(graph->getTouchPriority(), 0) << "the ignored value is not kept either";
    // removeFromParent drops the parent's reference, so the extra retain keeps graph alive until
    // it is back in the scene.
    graph->retain();
    graph->removeFromParent();
    harness->scene()->addChild(graph);
    graph->release();
    minus10->setTouchSwallowsTouches(true);
    harness->step(300);
    harness->tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"-10 click", "-10 ended"})) << "nor taken up on re-entering";
}

TEST_F(TouchModel, InvisibleNodesGetNoTouchesUnlessAsked) {
    eng::Node* parent = eng::Node::create();
    harness->scene()->addChild(parent);
    TouchNode* n = add("n", {0, 0, 100, 100}, parent);
    record(n);
    // Hides the parent and not the node, so the test covers visibility inherited from above.
    parent->setVisible(false);
    harness->tap({50, 50});
    EXPECT_TRUE(log.empty());
    // The parent stays hidden, so the next tap reaches the node through this setting alone.
    n->setInvisibleTouchAble(true);
    harness->tap({50, 50});
    EXPECT_EQ(log.front(), "n click");
    n->setOnClick(nullptr);
    EXPECT_FALSE(n->isClickAble())
        << "an empty click callback without a double-click one makes it unclickable";
}

// Follows one pinch: finger 0 rests at (450, 400) while finger 1 moves around it, so each step
// changes the distance or the angle by a known amount.
TEST_F(TouchModel, PinchZoomKeepsTheSignAndRotatesOnceTwoAnglesAreKnown) {
    TouchNode* n = add("n", {500, 400, 400, 400});
    n->setAnchorPoint({0.5f, 0.5f});
    n->setZoomAble(true);
    n->setRotateAble(true);
    n->setScale(-1.5f, 1.5f);  // mirrored
    n->setZoomMaxScale(2);
    down(0, {450, 400});
    down(1, {550, 400});
    EXPECT_TRUE(n->isPinching());
    move(1, {650, 400});
    EXPECT_FLOAT_EQ(n->getScaleX(), -1.5f) << "the first move only records the distance";
    // The distance grows from the recorded 200 to 1000, five times as far. That would take the
    // scale from 1.5 to 7.5, so the maximum of 2 applies.
    move(1, {1450, 400});
    EXPECT_FLOAT_EQ(n->getScaleX(), -2.0f) << "clamped to the maximum with its sign kept";
    EXPECT_FLOAT_EQ(n->getScaleY(), 2.0f);
    move(1, {450, 1400});  // straight above the first finger
    EXPECT_FLOAT_EQ(n->getRotation(), 0) << "an angle of 0 counts as none, so only now is one known";
    // The line between the fingers turns from 90 to 135 degrees. Rotation counts clockwise, so the
    // turn of 45 the other way reads as 315.
    move(1, {-550, 1400});  // 45 degrees further counter-clockwise
    EXPECT_NEAR(n->getRotation(), 315, 1e-3);
    // The distance is 0 here and the line has no direction, so a division by it or an angle taken
    // from it could spoil the rotation for good.
    move(1, {450, 400});  // both fingers on one point: no NaN
    EXPECT_FALSE(std::isnan(n->getRotation()));
    up(1, {450, 400});
    EXPECT_FALSE(n->isPinching());
    int clicks = 0;
    // Finger 0 never moved and lifts where it landed, which would otherwise be a click, so only
    // the memory of the pinch can suppress it.
    n->setOnClick([&](eng::Node*, TQTouchEvent*) { ++clicks; });
    up(0, {450, 400});
    EXPECT_EQ(clicks, 0) << "a pinched touch never ends as a click";
}

// endThisTouch only asks for the end. Inside the moving callback the node still counts as touched,
// and the end callbacks come after that callback has returned.
TEST_F(TouchModel, EndThisTouchDeliversTheEndOnTheNextTick) {
    TouchNode* n = add("n", {0, 0, 300, 300});
    std::vector<std::string> seen;
    n->setOnMoving([&](eng::Node*, TQTouchEvent* e) {
        seen.push_back("moving");
        n->endThisTouch(e->touch);
        seen.push_back(n->isTouching() ? "still touching" : "ended at once");
    });
    n->setOnMoveEnded([&](eng::Node*, TQTouchEvent*) { seen.push_back("moveEnded"); });
    n->setOnTouchEnded([&](eng::Node*, TQTouchEvent*) { seen.push_back("ended"); });
    down(0, {50, 50});
    move(0, {100, 50});  // the end comes from the scheduler tick that follows the touch
    EXPECT_EQ(seen, (std::vector<std::string>{"moving", "still touching", "moveEnded", "ended"}));
    move(0, {150, 50});
    up(0, {150, 50});
    // The four entries come from the first move alone. A finger closed this way stays closed until
    // it lifts, even if it keeps moving.
    EXPECT_EQ(seen.size(), 4u) << "later moves and the real finger-up add nothing";
}

TEST_F(TouchModel, AClosedFingerCannotEndANewerTouch) {
    TouchNode* n = add("n", {0, 0, 300, 300});
    // Finger 0 is still down when finger 1 lands, so the one-touch rule is switched off to let the
    // node take the new finger.
    n->setTouchOneNodeOnce(false);
    std::vector<int> endedIds;
    n->setOnMoving([&](eng::Node*, TQTouchEvent* e) {
        if (e->touch->getId() == 0) n->endThisTouch(e->touch);
    });
    n->setOnTouchEnded([&](eng::Node*, TQTouchEvent* e) { endedIds.push_back(e->touch->getId()); });
    down(0, {50, 50});
    move(0, {100, 50});
    harness->step();  // the deferred end of finger 0
    // The node now has a new touch while finger 0, already closed, goes on sending events. These
    // must be matched by finger id, or they would end the wrong touch.
    down(1, {200, 200});
    move(0, {120, 50});
    up(0, {120, 50});
    EXPECT_EQ(endedIds, (std::vector<int>{0})) << "finger 0's real end must not end finger 1";
    up(1, {200, 200});
    EXPECT_EQ(endedIds, (std::vector<int>{0, 1}));
}

TEST_F(TouchModel, AClickHandlerMayRemoveItsOwnNode) {
    TouchNode* n = add("n", {0, 0, 100, 100});
    bool ended = false;
    // The node leaves the scene in the middle of its own finger-up handling, with the touch-ended
    // callback still to come, so something other than the parent has to keep it alive until then.
    n->setOnClick([](eng::Node* node, TQTouchEvent*) { node->removeFromParentAndCleanup(true); });
    n->setOnTouchEnded([&](eng::Node*, TQTouchEvent*) { ended = true; });
    harness->tap({50, 50});
    EXPECT_TRUE(ended) << "the handler finished its steps on a node kept alive";
    EXPECT_EQ(harness->findNode("n"), nullptr);
    // This id is shared by all kit nodes and outlives the removed one, so it must be back at -1
    // although its owner is gone.
    EXPECT_EQ(TQBase::getGlobalMovingTouchId(), -1);
    harness->tap({50, 50});  // nothing there any more, nothing breaks
}

TEST_F(TouchModel, PressedLookAndItsRemovalWhenTheFingerSlidesAway) {
    TouchNode* n = add("n", {0, 0, 200, 200});
    n->setOnClick([](eng::Node*, TQTouchEvent*) {});
    n->setSelectedSpriteSuffix("_s", "", false);
    down(0, {50, 50});
    // The pressed look has three parts, the picture, the tint and the opacity. The picture and the
    // opacity are checked again after the slide.
    EXPECT_EQ(n->picture, "pressed_s");
    EXPECT_EQ(n->getColor(), (eng::Color3B{166, 166, 166}));
    EXPECT_EQ(n->getOpacity(), 200);
    // The finger moved 30 points but is still inside the 200-point box: distance from the start
    // ends the pressed look, not leaving the node.
    move(0, {80, 50});
    EXPECT_EQ(n->picture, "normal") << "a click-only node loses its pressed look 15 points away";
    EXPECT_EQ(n->getOpacity(), 255);
    up(0, {80, 50});
}

// The first argument is the least distance along the drag direction, and the second limits how far
// the finger ever strayed across it. The current offset is signed, while the largest excursion is
// given as positive sizes.
TEST(TouchEvent, DragOutTests) {
    struct Case {
        Vec2 worldOffset, maxWorldOffset;
        bool left, right, up, any;
    } cases[] = {
        {{-30, -5}, {30, 5}, true, false, false, true},
        {{-30, -5}, {30, 50}, false, false, false, false},  // the vertical excursion once reached 50
        {{30, 0}, {30, 0}, false, true, false, true},       // a zero cross offset passes
        {{0, 40}, {0, 40}, false, false, true, true},
        {{-5, 0}, {5, 0}, false, false, false, false},  // not far enough
    };
    for (const Case& c : cases) {
        // The offsets are filled in by hand, so these tests need neither a node nor a finger.
        TQTouchEvent e(nullptr, nullptr);
        e.worldOffset = c.worldOffset;
        e.maxWorldOffset = c.maxWorldOffset;
        EXPECT_EQ(e.isDragOutLeft(20, 50, 10), c.left) << c.worldOffset.x << "," << c.worldOffset.y;
        EXPECT_EQ(e.isDragOutRight(20, 50, 10), c.right);
        EXPECT_EQ(e.isDragOutUp(30, 50, 10), c.up);
        EXPECT_EQ(e.isDragOut(20, 50, 10), c.any);
    }
}

}  // namespace
