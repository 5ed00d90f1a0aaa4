// End values and mid-course values of the interval actions that change node properties.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/actions/Bezier.h"
#include "platform/engine/actions/Blink.h"
#include "platform/engine/actions/CardinalSpline.h"
#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Fade.h"
#include "platform/engine/actions/Jump.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/Rotate.h"
#include "platform/engine/actions/Scale.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/Skew.h"
#include "platform/engine/actions/Tint.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

namespace actions_test {
namespace {

using eng::Color3B;
using eng::Node;
using eng::Vec2;

// The state every case starts from; chosen so that no end value can be met by leaving the node alone.
void prepare(Node* node) {
    node->setPosition(10, 20);
    // The axes differ so that mixing them up shows: ScaleBy with 2 and 3 must give 3 and 1.5.
    node->setScale(1.5f, 0.5f);
    node->setRotation(30);
    node->setSkewX(0);
    // Lies strictly between 0 and 255, so that FadeIn and FadeOut both have some way to go.
    node->setOpacity(200);
    node->setColor({100, 150, 200});
}

// One row of the end-value table. make builds the action when the test asks for it, and expect
// checks a node after the action has run on it; the same check serves the original and its clone.
struct EndCase {
    std::string name;
    std::function<eng::FiniteTimeAction*()> make;
    std::function<void(const Node*)> expect;  // exact comparisons
};

// Compares the axes separately and without tolerance, so a failure names the axis and a rounding
// error in the last step counts as a failure.
void expectPosition(const Node* n, Vec2 p) {
    EXPECT_EQ(n->getPositionX(), p.x);
    EXPECT_EQ(n->getPositionY(), p.y);
}

// Lambdas that use odd or spline capture them by value. They are called after this function has
// returned, when a reference to a local would dangle.
std::vector<EndCase> endCases() {
    // These fractions have no exact binary form. An action that ended by adding a rounded
    // difference to its start could miss them by a bit, which the exact checks would report.
    const Vec2 odd(123.4f, -56.7f);
    // The last point is the expected end of the four spline cases; for the relative ones it is
    // added to the start position.
    const std::vector<Vec2> spline = {{0, 0}, {33.3f, 71.1f}, {-12.9f, 40.2f}, {300.7f, -5.3f}};
    return {
        {"MoveTo", [=] { return eng::MoveTo::create(1, odd); },
         [=](const Node* n) { expectPosition(n, odd); }},
        {"MoveBy",
         [] {
             // The expected value below is written as the same float sum, start plus offset, since
             // a literal such as 10.1 need not equal that sum to the last bit.
             return eng::MoveBy::create(0.7f, {0.1f, 0.2f});
         },
         [](const Node* n) { expectPosition(n, Vec2(10, 20) + Vec2(0.1f, 0.2f)); }},
        {"JumpToOneJump", [=] { return eng::JumpTo::create(0.8f, odd, 200, 1); },
         [=](const Node* n) { expectPosition(n, odd); }},
        {"JumpToThreeJumps", [=] { return eng::JumpTo::create(1.3f, odd, 55.5f, 3); },
         [=](const Node* n) { expectPosition(n, odd); }},
        {"JumpBy",
         [] {
             return eng::JumpBy::create(1, {50, -7}, 30, 2);
         },
         [](const Node* n) {
             // 10 + 50 and 20 - 7. The jump height of 30 adds nothing once the node has landed.
             expectPosition(n, {60, 13});
         }},
        {"BezierTo",
         [=] {
             // The first two points are control points and the third is the end. The control
             // points lie far off the path, so any trace of them left at the end would show.
             return eng::BezierTo::create(1, {{500, 500}, {-300, 200}, odd});
         },
         [=](const Node* n) { expectPosition(n, odd); }},
        {"BezierBy",
         [] {
             return eng::BezierBy::create(1, {{50, 50}, {-30, 20}, {0.3f, 0.6f}});
         },
         [](const Node* n) { expectPosition(n, Vec2(10, 20) + Vec2(0.3f, 0.6f)); }},
        {"CardinalSplineTo", [=] { return eng::CardinalSplineTo::create(1, spline, 0); },
         [=](const Node* n) { expectPosition(n, spline.back()); }},
        {"CardinalSplineBy", [=] { return eng::CardinalSplineBy::create(1, spline, 0.2f); },
         [=](const Node* n) { expectPosition(n, Vec2(10, 20) + spline.back()); }},
        {"CatmullRomTo", [=] { return eng::CatmullRomTo::create(1, spline); },
         [=](const Node* n) { expectPosition(n, spline.back()); }},
        {"CatmullRomBy", [=] { return eng::CatmullRomBy::create(1, spline); },
         [=](const Node* n) { expectPosition(n, Vec2(10, 20) + spline.back()); }},
        {"ScaleToUniform", [] { return eng::ScaleTo::create(1, 2.3f); },
         [](const Node* n) {
             // A single argument sets both axes, although they start at 1.5 and 0.5.
             EXPECT_EQ(n->getScaleX(), 2.3f);
             EXPECT_EQ(n->getScaleY(), 2.3f);
         }},
        {"ScaleToXY", [] { return eng::ScaleTo::create(1, 0.3f, 1.7f); },
         [](const Node* n) {
             EXPECT_EQ(n->getScaleX(), 0.3f);
             EXPECT_EQ(n->getScaleY(), 1.7f);
         }},
        {"ScaleBy", [] { return eng::ScaleBy::create(1, 2, 3); },
         [](const Node* n) {
             // The factors multiply the current scale: 1.5 * 2 = 3 and 0.5 * 3 = 1.5.
             EXPECT_EQ(n->getScaleX(), 3.0f);
             EXPECT_EQ(n->getScaleY(), 1.5f);
         }},
        {"RotateTo", [] { return eng::RotateTo::create(1, 97.3f); },
         [](const Node* n) {
             EXPECT_EQ(n->getRotationSkewX(), 97.3f);
             EXPECT_EQ(n->getRotationSkewY(), 97.3f);
         }},
        {"RotateToXY", [] { return eng::RotateTo::create(1, 10, -20); },
         [](const Node* n) {
             EXPECT_EQ(n->getRotationSkewX(), 10.0f);
             EXPECT_EQ(n->getRotationSkewY(), -20.0f);
         }},
        {"RotateBy", [] { return eng::RotateBy::create(1, 45); },
         [](const Node* n) { EXPECT_EQ(n->getRotation(), 75.0f); }},
        {"RotateByXY", [] { return eng::RotateBy::create(1, 45, -400); },
         [](const Node* n) {
             // 30 + 45 = 75 and 30 - 400 = -370. A relative turn is kept as it is and not folded
             // into one circle.
             EXPECT_EQ(n->getRotationSkewX(), 75.0f);
             EXPECT_EQ(n->getRotationSkewY(), -370.0f);
         }},
        {"SkewTo", [] { return eng::SkewTo::create(1, 10.1f, -20.2f); },
         [](const Node* n) {
             EXPECT_EQ(n->getSkewX(), 10.1f);
             EXPECT_EQ(n->getSkewY(), -20.2f);
         }},
        {"SkewBy", [] { return eng::SkewBy::create(1, 5, -5); },
         [](const Node* n) {
             EXPECT_EQ(n->getSkewX(), 5.0f);
             EXPECT_EQ(n->getSkewY(), -5.0f);
         }},
        {"FadeTo", [] { return eng::FadeTo::create(1, 77); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 77); }},
        {"FadeIn", [] { return eng::FadeIn::create(1); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 255); }},
        {"FadeOut", [] { return eng::FadeOut::create(1); },
         [](const Node* n) { EXPECT_EQ(n->getOpacity(), 0); }},
        {"TintTo", [] { return eng::TintTo::create(1, 1, 2, 3); },
         [](const Node* n) {
             EXPECT_EQ(n->getColor(), (Color3B{1, 2, 3}));
         }},
        {"TintByClampsChannels", [] { return eng::TintBy::create(1, 100, -200, 55); },
         [](const Node* n) {
             // 100 + 100 = 200 is in range, 150 - 200 = -50 is held at 0, and 200 + 55 = 255 just
             // reaches the top without being cut.
             EXPECT_EQ(n->getColor(), (Color3B{200, 0, 255}));
         }},
        {"BlinkRestoresVisibility", [] { return eng::Blink::create(1, 3); },
         [](const Node* n) { EXPECT_TRUE(n->isVisible()); }},
        {"DelayTimeChangesNothing", [] { return eng::DelayTime::create(0.5f); },
         [](const Node* n) {
             expectPosition(n, {10, 20});
         }},
    };
}

class ActionsIntervalEnd : public ActionTest {};

// Runs each row on two nodes at once, one with the action and one with its clone, and puts both
// through the same exact check.
TEST_F(ActionsIntervalEnd, EveryActionAndItsCloneEndExactlyOnTheEndValue) {
    for (const EndCase& c : endCases()) {
        // Adds the row's name to failures, which would otherwise all point at the same lines.
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        Node* cloned = addNode();
        prepare(node);
        prepare(cloned);
        eng::FiniteTimeAction* action = c.make();
        // The clone is made before the original is run, so it copies an action that has not
        // started yet.
        cloned->runAction(action->clone());
        node->runAction(action);
        ASSERT_GT(runToEnd(node), 0);
        // runToEnd is given only the first node. The clone has the same duration and must be done
        // in the same frames; otherwise its values would be read too early.
        ASSERT_EQ(cloned->getNumberOfRunningActions(), 0u);
        c.expect(node);
        c.expect(cloned);
    }
}

// Relative actions run forwards and then reversed bring every property back to where it started.
TEST_F(ActionsIntervalEnd, RelativeActionsAndTheirReversesCancelOut) {
    // The TintBy amounts stay within 0 to 255 on the way out (150, 50 and 255 from 100, 150 and
    // 200). A channel cut off at a limit could not be brought back by subtracting the same amount.
    const std::vector<std::pair<std::string, std::function<eng::FiniteTimeAction*()>>> cases = {
        {"MoveBy",
         [] {
             return eng::MoveBy::create(0.5f, {30, -40});
         }},
        {"JumpBy",
         [] {
             return eng::JumpBy::create(0.5f, {30, -40}, 25, 2);
         }},
        {"BezierBy",
         [] {
             return eng::BezierBy::create(0.5f, {{10, 90}, {60, -20}, {30, -40}});
         }},
        {"CardinalSplineBy",
         [] {
             return eng::CardinalSplineBy::create(0.5f, {{0, 0}, {20, 50}, {30, -40}}, 0.3f);
         }},
        {"CatmullRomBy",
         [] {
             return eng::CatmullRomBy::create(0.5f, {{0, 0}, {20, 50}, {30, -40}});
         }},
        {"ScaleBy", [] { return eng::ScaleBy::create(0.5f, 2, 0.25f); }},
        {"RotateBy", [] { return eng::RotateBy::create(0.5f, 45, -30); }},
        {"SkewBy", [] { return eng::SkewBy::create(0.5f, 12, -7); }},
        {"TintBy", [] { return eng::TintBy::create(0.5f, 50, -100, 55); }},
        {"FadeOut", [] { return eng::FadeOut::create(0.5f); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        Node* node = addNode();
        prepare(node);
        // Replaces the 200 set by prepare. FadeOut goes to 0 and its reverse goes up to full
        // opacity, so the two cancel out only when the node starts at 255.
        node->setOpacity(255);
        // The RefPtr keeps the action alive after the node has finished with it, because reverse()
        // is called on it afterwards.
        eng::RefPtr<eng::FiniteTimeAction> forward(make());
        node->runAction(forward.get());
        runToEnd(node);
        eng::FiniteTimeAction* back = forward->reverse();
        // Absolute actions return null here, so a relative one that lost its reverse stops the
        // test before null is run.
        ASSERT_TRUE(back);
        node->runAction(back);
        runToEnd(node);
        // Going out and back adds up float rounding, so positions, scales and angles get a small
        // tolerance. Colour and opacity are whole numbers and are compared exactly.
        EXPECT_NEAR(node->getPositionX(), 10, 1e-3);
        EXPECT_NEAR(node->getPositionY(), 20, 1e-3);
        EXPECT_NEAR(node->getScaleX(), 1.5f, 1e-5);
        EXPECT_NEAR(node->getScaleY(), 0.5f, 1e-5);
        EXPECT_NEAR(node->getRotationSkewX(), 30, 1e-4);
        EXPECT_NEAR(node->getRotationSkewY(), 30, 1e-4);
        EXPECT_NEAR(node->getSkewX(), 0, 1e-4);
        EXPECT_EQ(node->getColor(), (Color3B{100, 150, 200}));
        EXPECT_EQ(node->getOpacity(), 255);
    }
}

// An absolute action is given a target but no start, so it has no opposite to build and reverse()
// must return null.
TEST_F(ActionsIntervalEnd, AbsoluteActionsHaveNoReverse) {
    // No node runs these actions, so the RefPtrs in the list hold them for the length of the test.
    const std::vector<eng::RefPtr<eng::FiniteTimeAction>> absolute = {
        eng::MoveTo::create(1, {}), eng::JumpTo::create(1, {}, 1, 1), eng::BezierTo::create(1, {}),
        eng::ScaleTo::create(1, 2), eng::RotateTo::create(1, 3),      eng::SkewTo::create(1, 1, 1),
        eng::FadeTo::create(1, 9),  eng::TintTo::create(1, 1, 2, 3),
    };
    for (const auto& action : absolute)
        EXPECT_EQ(action->reverse(), nullptr);
}

TEST_F(ActionsIntervalEnd, ZeroAndBadDurationsEndOnTheFirstStep) {
    // NaN compares false with everything, so a plain test for a negative duration would let it
    // through. All three values must act like 0.
    const float durations[] = {0, -1, std::nanf("")};
    for (float d : durations) {
        SCOPED_TRACE(d);
        Node* node = addNode();
        node->runAction(eng::MoveTo::create(d, {5, 6}));
        // One step has to finish the action on the target itself, and not on a NaN position from
        // dividing by the duration.
        EXPECT_EQ(runToEnd(node), 1);
        expectPosition(node, {5, 6});
    }
    // Checked once after the loop, so it shows that a bad duration was reported but not which one.
    EXPECT_TRUE(eng::logContains("taken as 0", eng::kEngineTag));
}

class ActionsIntervalMid : public ActionTest {
protected:
    // One frame of half the duration puts a one-second action exactly at progress 0.5.
    void half(eng::FiniteTimeAction* action) {
        // The first frame after runAction counts in full, so one mainLoop call is enough, provided
        // the action is added before it.
        node_->runAction(action);
        director().mainLoop(0.5f);
    }
};

TEST_F(ActionsIntervalMid, MoveIsHalfWay) {
    node_->setPosition(10, 10);
    half(eng::MoveTo::create(1, {110, -90}));
    // 10 + 100 * 0.5 = 60 and 10 - 100 * 0.5 = -40.
    expectPosition(node_, {60, -40});
}

TEST_F(ActionsIntervalMid, JumpIsAtTheTopOfItsArcHalfWay) {
    half(eng::JumpBy::create(1, {100, 0}, 40, 1));
    // With a single jump the full height of 40 is reached at half time, while x has covered 50 of
    // its 100.
    expectPosition(node_, {50, 40});
}

TEST_F(ActionsIntervalMid, TwoJumpsTouchTheLineHalfWay) {
    // Two jumps split the second in halves, so at 0.5 s the first one has just landed. The height
    // may be off by a rounding error, hence the tolerance on y.
    half(eng::JumpBy::create(1, {100, 0}, 40, 2));
    EXPECT_FLOAT_EQ(node_->getPositionX(), 50);
    EXPECT_NEAR(node_->getPositionY(), 0, 1e-4);
}

TEST_F(ActionsIntervalMid, BezierToUsesAbsoluteControlPoints) {
    node_->setPosition(0, 0);
    // The start is (0, 0), so x = (0 + 0 + 240 + 80) / 8 = 40 and y = (0 + 240 + 240 + 0) / 8 =
    // 60.
    half(eng::BezierTo::create(1, {{0, 80}, {80, 80}, {80, 0}}));
    // (p0 + 3 p1 + 3 p2 + p3) / 8
    expectPosition(node_, {40, 60});
}

TEST_F(ActionsIntervalMid, BezierByIsRelativeToTheStart) {
    node_->setPosition(100, 100);
    half(eng::BezierBy::create(1, {{0, 80}, {80, 80}, {80, 0}}));
    // The same curve as in the BezierTo test, moved by the start position: (40, 60) + (100, 100).
    expectPosition(node_, {140, 160});
}

TEST_F(ActionsIntervalMid, SplinePassesThroughItsMiddlePoint) {
    // Three points make two equal segments, so half the time falls exactly on the point between
    // them.
    half(eng::CardinalSplineTo::create(1, {{0, 0}, {50, 90}, {100, 0}}, 0));
    expectPosition(node_, {50, 90});
}

TEST_F(ActionsIntervalMid, SplineTensionShapesTheCurve) {
    // Half-way along the first segment of a zig-zag, the next point pulls the curve off the straight line by
    // an amount set by the tension: 1 is the line itself, 0 the roundest curve.
    const std::vector<Vec2> zigzag = {{0, 0}, {100, 100}, {200, 0}, {300, 100}};
    struct Case {
        float tension;
        Vec2 expected;
    };
    // The middle of the first segment is (50, 50) plus an eighth of the difference of its end
    // tangents. With s = (1 - tension) / 2 the tangents are s * (100, 100) at the first point,
    // which stands in for its own missing neighbour, and s * (200, 0) at the second. Tension 0
    // gives s = 0.5 and an offset of (-6.25, 6.25), so (43.75, 56.25). Tension 0.5 halves the
    // offset, and tension 1 removes it.
    const Case cases[] = {{1, {50, 50}}, {0.5f, {46.875f, 53.125f}}, {0, {43.75f, 56.25f}}};
    std::vector<Node*> nodes;
    for (const Case& c : cases) {
        // Each tension gets its own node, so a single frame moves them all to the same point in
        // time. The order matches cases, which the loop below relies on.
        nodes.push_back(addNode());
        nodes.back()->runAction(eng::CardinalSplineTo::create(3, zigzag, c.tension));
    }
    Node* catmullRom = addNode();
    catmullRom->runAction(eng::CatmullRomTo::create(3, zigzag));
    director().mainLoop(0.5f);  // a sixth of the way: the middle of the first of three segments
    for (size_t i = 0; i < nodes.size(); ++i) {
        SCOPED_TRACE(cases[i].tension);
        EXPECT_NEAR(nodes[i]->getPositionX(), cases[i].expected.x, 1e-3);
        EXPECT_NEAR(nodes[i]->getPositionY(), cases[i].expected.y, 1e-3);
    }
    // The same x as for tension 0.5, which is the tension that a Catmull-Rom spline stands for
    // here.
    EXPECT_NEAR(catmullRom->getPositionX(), 46.875f, 1e-3);
}

// An action without points still runs, but it must not move the node, not even to the origin. The
// start (7, 8) makes such a move visible.
TEST_F(ActionsIntervalMid, EmptySplineLeavesTheNodeAndLogs) {
    node_->setPosition(7, 8);
    half(eng::CardinalSplineTo::create(1, {}, 0));
    expectPosition(node_, {7, 8});
    EXPECT_TRUE(eng::logContains("spline: no points"));
}

TEST_F(ActionsIntervalMid, ScaleFadeAndTintAreHalfWay) {
    node_->setScale(1);
    node_->setOpacity(200);
    node_->setColor({0, 100, 200});
    // Uses up the first half second for the scale alone. The fade and the tint join afterwards, so
    // the next frame finds the three actions at different progress.
    half(eng::ScaleTo::create(1, 2, 3));
    node_->runAction(eng::FadeTo::create(1, 100));
    node_->runAction(eng::TintTo::create(1, 100, 100, 0));
    director().mainLoop(0.5f);  // the scale ends; fade and tint are half-way
    EXPECT_EQ(node_->getScaleX(), 2.0f);
    // 200 down to 100 is at 150. The channels go from 0 to 100, stay at 100, and go from 200 to 0,
    // which gives 50, 100 and 100.
    EXPECT_EQ(node_->getOpacity(), 150);
    EXPECT_EQ(node_->getColor(), (Color3B{50, 100, 100}));
}

TEST_F(ActionsIntervalMid, FadeInStartsFromTheCurrentOpacity) {
    node_->setOpacity(55);
    half(eng::FadeIn::create(1));
    // 55 + (255 - 55) * 0.5 = 155. A fade that started from 0 would be near 127 here.
    EXPECT_EQ(node_->getOpacity(), 155);
}

TEST_F(ActionsIntervalMid, BlinkHidesInTheFirstHalfOfEachBlink) {
    // Two blinks in one second last 0.5 s each: hidden up to 0.25 s, then visible up to 0.5 s, and
    // so on.
    node_->runAction(eng::Blink::create(1, 2));
    director().mainLoop(0.125f);
    EXPECT_FALSE(node_->isVisible());
    director().mainLoop(0.25f);  // 0.375: second half of the first blink
    EXPECT_TRUE(node_->isVisible());
    director().mainLoop(0.25f);  // 0.625: first half of the second
    EXPECT_FALSE(node_->isVisible());
}

TEST_F(ActionsIntervalMid, StoppedBlinkRestoresVisibility) {
    // The node starts hidden so that restoring differs from simply showing it. At 0.4 s the blink
    // is in its visible part, and stopping must bring back the hidden state from before the
    // action.
    node_->setVisible(false);
    eng::Action* blink = node_->runAction(eng::Blink::create(1, 2));
    director().mainLoop(0.4f);
    EXPECT_TRUE(node_->isVisible());
    node_->stopAction(blink);
    EXPECT_FALSE(node_->isVisible());
}

// A node kind that reacts to its rotation, as kit nodes that keep a saved rotation do.
class RotationWatcher : public Node {
public:
    static RotationWatcher* create() { return eng::createInit<RotationWatcher>(); }
    void setRotation(float degrees) override {
        // Counts the call and then passes it on to Node, so the rotation still takes effect and
        // can be read back.
        ++calls;
        Node::setRotation(degrees);
    }
    int calls = 0;
};

TEST_F(ActionsIntervalMid, PlainRotationsGoThroughSetRotation) {
    RotationWatcher* node = RotationWatcher::create();
    scene_->addChild(node);
    // The sequence lasts 1 s, which is four steps of 0.25 s. The relative turn starts from the end
    // of the first action, so the result is exactly 90 + 10.
    node->runAction(eng::Sequence::create(eng::RotateTo::create(0.5f, 90), eng::RotateBy::create(0.5f, 10)));
    runToEnd(node, 0.25f);
    EXPECT_GE(node->calls, 4);  // at least once per frame
    EXPECT_EQ(node->getRotation(), 100.0f);
    int before = node->calls;
    node->runAction(eng::RotateTo::create(0.5f, 10, 20));  // a skewed rotation sets the axes one by one
    runToEnd(node, 0.25f);
    // The node has turned, yet the override was not called: different angles per axis cannot be
    // expressed through setRotation.
    EXPECT_EQ(node->calls, before);
    EXPECT_EQ(node->getRotationSkewY(), 20.0f);
}

// Angles in degrees. mid is the rotation after half the time and may lie outside 0 to 360, as it
// is not folded back; end is the target exactly as given.
struct RotateCase {
    float start, target;
    float mid, end;
};

class ActionsRotateTo : public ActionTest, public ::testing::WithParamInterface<RotateCase> {};

// The value half-way shows which way the node turned, something the end value cannot tell. From
// 350 to 10 the short way is +20, so the middle is 360 and not 180.
TEST_P(ActionsRotateTo, TurnsTheShortWayAndEndsOnTheTarget) {
    const RotateCase& c = GetParam();
    node_->setRotation(c.start);
    node_->runAction(eng::RotateTo::create(1, c.target));
    director().mainLoop(0.5f);
    EXPECT_FLOAT_EQ(node_->getRotation(), c.mid);
    director().mainLoop(0.5f);
    // The last step sets the target itself: the turn from 350 by +20 would arrive at 370, but the
    // node must read 10.
    EXPECT_EQ(node_->getRotation(), c.end);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

// From 720 the start is first reduced to 0, so the middle on the way to 90 is 45. The way from 0
// to 540 loses a whole turn and becomes 180, with 90 in the middle. From -170 to 170 the
// difference of 340 turns into -20, so the middle is -180. From -270 to 90 is exactly one turn, so
// nothing moves until the final value is set.
INSTANTIATE_TEST_SUITE_P(Table, ActionsRotateTo,
                         ::testing::Values(RotateCase{0, 90, 45, 90},       // plain
                                           RotateCase{0, 180, 90, 180},     // +180 stays clockwise
                                           RotateCase{180, 0, 90, 0},       // -180 stays anticlockwise
                                           RotateCase{0, -180, -90, -180},  //
                                           RotateCase{350, 10, 360, 10},    // across 360
                                           RotateCase{10, 350, 0, 350},     // across 0
                                           RotateCase{-170, 170, -180, 170},
                                           RotateCase{720, 90, 45, 90},     // whole turns are dropped
                                           RotateCase{0, 540, 90, 540},     // a target past 360
                                           RotateCase{-270, 90, -270, 90},  // already there
                                           RotateCase{45, 45, 45, 45}));

// Uses the fixture of the table but runs once, without a parameter, so GetParam must not be called
// here.
TEST_F(ActionsRotateTo, AxesTurnIndependently) {
    node_->setRotationSkewX(350);
    node_->setRotationSkewY(0);
    node_->runAction(eng::RotateTo::create(1, 10, -90));
    director().mainLoop(0.5f);
    // The x axis takes the short way across 360, 350 + 20 / 2, while y turns the other way, from 0
    // to -45.
    EXPECT_FLOAT_EQ(node_->getRotationSkewX(), 360);
    EXPECT_FLOAT_EQ(node_->getRotationSkewY(), -45);
}

}  // namespace
}  // namespace actions_test
