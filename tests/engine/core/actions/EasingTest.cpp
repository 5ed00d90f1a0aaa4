// The easing curves (as functions and as actions): exact ends, known points, mirror symmetry and reversal.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/actions/CallFunc.h"
#include "platform/engine/actions/EaseActions.h"
#include "platform/engine/actions/EaseBezierAction.h"
#include "platform/engine/actions/Move.h"
#include "platform/engine/actions/Repeat.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/actions/TweenFunctions.h"
#include "tests/engine/core/actions/ActionTestSupport.h"

namespace actions_test {
namespace {

using eng::tweenfunc::TweenType;
namespace tf = eng::tweenfunc;

// Relies on RateInOut being the last enumerator and on the values running from 0 without gaps. A
// type added behind it would escape every loop here.
constexpr int kTypeCount = int(TweenType::RateInOut) + 1;

float curve(TweenType type, float t) {
    // Rate curves get a rate of 2; elastic ones their default period.
    return tf::tweenTo(type, t, tf::needsParameter(type) ? 2.0f : 0.0f);
}

// The comparison is exact on purpose: an eased action that ends at a progress of 0.99999 would
// leave its node just beside the target.
TEST(ActionsEasingCurves, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (int i = 0; i < kTypeCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(curve(TweenType(i), 0), 0.0f);
        EXPECT_EQ(curve(TweenType(i), 1), 1.0f);
    }
}

TEST(ActionsEasingCurves, KnownValuesHalfWay) {
    struct Case {
        TweenType type;
        float value;
    };
    // Some values lie outside 0 to 1 because Elastic and Back overshoot. BackIn is 0.25 * (2.70158
    // * 0.5 - 1.70158) = -0.0876975, and BackOut is one minus that.
    const Case cases[] = {
        {TweenType::Linear, 0.5f},
        {TweenType::SineIn, 1 - std::sqrt(0.5f)},
        {TweenType::SineOut, std::sqrt(0.5f)},
        {TweenType::SineInOut, 0.5f},
        {TweenType::QuadIn, 0.25f},
        {TweenType::QuadOut, 0.75f},
        {TweenType::QuadInOut, 0.5f},
        {TweenType::CubicIn, 0.125f},
        {TweenType::CubicOut, 0.875f},
        {TweenType::CubicInOut, 0.5f},
        {TweenType::QuartIn, 0.0625f},
        {TweenType::QuartOut, 0.9375f},
        {TweenType::QuartInOut, 0.5f},
        {TweenType::QuintIn, 0.03125f},
        {TweenType::QuintOut, 0.96875f},
        {TweenType::QuintInOut, 0.5f},
        {TweenType::ExpoIn, 0.03125f},
        {TweenType::ExpoOut, 0.96875f},
        {TweenType::ExpoInOut, 0.5f},
        {TweenType::CircIn, 1 - std::sqrt(0.75f)},
        {TweenType::CircOut, std::sqrt(0.75f)},
        {TweenType::CircInOut, 0.5f},
        {TweenType::ElasticIn, -0.015625f},
        {TweenType::ElasticOut, 1.015625f},
        {TweenType::ElasticInOut, 0.5f},
        {TweenType::BackIn, -0.0876975f},
        {TweenType::BackOut, 1.0876975f},
        {TweenType::BackInOut, 0.5f},
        {TweenType::BounceIn, 0.234375f},
        {TweenType::BounceOut, 0.765625f},
        {TweenType::BounceInOut, 0.5f},
        {TweenType::RateIn, 0.25f},
        {TweenType::RateOut, std::sqrt(0.5f)},
        {TweenType::RateInOut, 0.5f},
    };
    // Stops the build when a curve is added without a row here. It compares only the number of
    // rows, so a type listed twice would hide a missing one.
    static_assert(std::size(cases) == kTypeCount);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        EXPECT_NEAR(curve(c.type, 0.5f), c.value, 1e-5);
    }
}

TEST(ActionsEasingCurves, OtherKnownPoints) {
    // The first arc is 7.5625 * t * t, and 7.5625 is 2.75 squared, so it reaches 1 at t = 1 /
    // 2.75.
    EXPECT_NEAR(tf::bounceEaseOut(1 / 2.75f), 1, 1e-5);  // the first bounce touches the top
    EXPECT_NEAR(tf::backEaseIn(0.8f), 0.8f * 0.8f * (2.70158f * 0.8f - 1.70158f), 1e-6);
    // The factor 2.70158 * t - 1.70158 is negative until t is about 0.63, so 0.3 lies well inside
    // the dip.
    EXPECT_LT(tf::backEaseIn(0.3f), 0);  // backs off below the start first
    // The curve is 1 - 2^(-10t), which makes 0.1 the point where half the way is done.
    EXPECT_NEAR(tf::expoEaseOut(0.1f), 0.5f, 1e-6);
    EXPECT_NEAR(tf::easeIn(0.5f, 3), 0.125f, 1e-6);
    // The first half is the In curve at double speed and half height: 0.5 * (2 * 0.25)^2 = 0.125.
    EXPECT_NEAR(tf::easeInOut(0.25f, 2), 0.125f, 1e-6);
    EXPECT_NEAR(tf::bezier(0, 0, 1, 1, 0.5f), 0.5f, 1e-6);
    // With control values 0, 1, 1, 1 everything counts except the first term, (1 - 0.5)^3 = 0.125,
    // which leaves 0.875.
    EXPECT_NEAR(tf::bezier(0, 1, 1, 1, 0.5f), 0.875f, 1e-6);
}

TEST(ActionsEasingCurves, OutIsTheMirrorOfInAndInOutIsSymmetric) {
    // Depends on the enum listing each family as In, Out, InOut from SineIn onwards, so steps of
    // three land on the In curves. A type inserted between them would pair the wrong curves.
    for (int base = int(TweenType::SineIn); base <= int(TweenType::RateIn); base += 3) {
        auto in = TweenType(base), out = TweenType(base + 1), inOut = TweenType(base + 2);
        SCOPED_TRACE(base);
        // Adding 0.05 repeatedly can end slightly above 1, and the wider bound keeps that last
        // point in the loop.
        for (float t = 0; t <= 1.0001f; t += 0.05f) {
            // RateOut is t^(1/rate), not the mirror of RateIn. At 0.5 with rate 2 it gives 0.707,
            // where the mirror would give 0.75. RateInOut is still symmetric and is checked below.
            if (in != TweenType::RateIn) {
                EXPECT_NEAR(curve(out, t), 1 - curve(in, 1 - t), 1e-5) << t;
            }
            EXPECT_NEAR(curve(inOut, t), 1 - curve(inOut, 1 - t), 1e-5) << t;
        }
    }
}

// An overshooting ease around another one passes on progress below 0 or above 1. Square roots and
// powers can turn such input into NaN, which would then end up in a node's position.
TEST(ActionsEasingCurves, InputsOutsideTheUnitRangeStayFinite) {
    for (int i = 0; i < kTypeCount; ++i) {
        for (float t : {-0.5f, 1.5f, 3.0f})
            EXPECT_TRUE(std::isfinite(curve(TweenType(i), t))) << i << " at " << t;
    }
}

// Layout numbers follow the enum from SineIn as 1, three to a family, so 22 is ElasticIn, 26
// BackOut and 30 BounceInOut. Negative numbers and those above 30 fall back to linear, which
// returns the input unchanged.
TEST(ActionsEasingCurves, TweenNumbersFromLayouts) {
    EXPECT_EQ(tf::tweenByNumber(0, 0.3f), 0.3f);
    EXPECT_EQ(tf::tweenByNumber(31, 0.3f), 0.3f);  // past the table: linear
    EXPECT_EQ(tf::tweenByNumber(-1, 0.3f), 0.3f);
    EXPECT_EQ(tf::tweenByNumber(1, 0.3f), tf::sineEaseIn(0.3f));
    EXPECT_EQ(tf::tweenByNumber(22, 0.3f), tf::elasticEaseIn(0.3f));
    EXPECT_EQ(tf::tweenByNumber(26, 0.3f), tf::backEaseOut(0.3f));
    EXPECT_EQ(tf::tweenByNumber(30, 0.3f), tf::bounceEaseInOut(0.3f));
}

// Every ease action, by name, wrapped around the given action.
std::vector<std::pair<std::string, std::function<eng::ActionInterval*(eng::ActionInterval*)>>> allEases() {
    using namespace eng;
    // The names serve as trace labels, and the reversal test also skips two entries by name, so
    // renaming those changes what it covers. Each function builds a fresh action, because every
    // test wraps its own inner one.
    return {
        {"EaseIn", [](ActionInterval* a) { return EaseIn::create(a, 2.5f); }},
        {"EaseOut", [](ActionInterval* a) { return EaseOut::create(a, 2.5f); }},
        {"EaseInOut", [](ActionInterval* a) { return EaseInOut::create(a, 2.5f); }},
        {"EaseSineIn", [](ActionInterval* a) { return EaseSineIn::create(a); }},
        {"EaseSineOut", [](ActionInterval* a) { return EaseSineOut::create(a); }},
        {"EaseSineInOut", [](ActionInterval* a) { return EaseSineInOut::create(a); }},
        {"EaseQuadraticIn", [](ActionInterval* a) { return EaseQuadraticIn::create(a); }},
        {"EaseQuadraticOut", [](ActionInterval* a) { return EaseQuadraticOut::create(a); }},
        {"EaseQuadraticInOut", [](ActionInterval* a) { return EaseQuadraticInOut::create(a); }},
        {"EaseCubicIn", [](ActionInterval* a) { return EaseCubicIn::create(a); }},
        {"EaseCubicOut", [](ActionInterval* a) { return EaseCubicOut::create(a); }},
        {"EaseCubicInOut", [](ActionInterval* a) { return EaseCubicInOut::create(a); }},
        {"EaseQuarticIn", [](ActionInterval* a) { return EaseQuarticIn::create(a); }},
        {"EaseQuarticOut", [](ActionInterval* a) { return EaseQuarticOut::create(a); }},
        {"EaseQuarticInOut", [](ActionInterval* a) { return EaseQuarticInOut::create(a); }},
        {"EaseQuinticIn", [](ActionInterval* a) { return EaseQuinticIn::create(a); }},
        {"EaseQuinticOut", [](ActionInterval* a) { return EaseQuinticOut::create(a); }},
        {"EaseQuinticInOut", [](ActionInterval* a) { return EaseQuinticInOut::create(a); }},
        {"EaseExponentialIn", [](ActionInterval* a) { return EaseExponentialIn::create(a); }},
        {"EaseExponentialOut", [](ActionInterval* a) { return EaseExponentialOut::create(a); }},
        {"EaseExponentialInOut", [](ActionInterval* a) { return EaseExponentialInOut::create(a); }},
        {"EaseCircleIn", [](ActionInterval* a) { return EaseCircleIn::create(a); }},
        {"EaseCircleOut", [](ActionInterval* a) { return EaseCircleOut::create(a); }},
        {"EaseCircleInOut", [](ActionInterval* a) { return EaseCircleInOut::create(a); }},
        {"EaseElasticIn", [](ActionInterval* a) { return EaseElasticIn::create(a); }},
        {"EaseElasticOut", [](ActionInterval* a) { return EaseElasticOut::create(a, 0.45f); }},
        {"EaseElasticInOut", [](ActionInterval* a) { return EaseElasticInOut::create(a); }},
        {"EaseBackIn", [](ActionInterval* a) { return EaseBackIn::create(a); }},
        {"EaseBackOut", [](ActionInterval* a) { return EaseBackOut::create(a); }},
        {"EaseBackInOut", [](ActionInterval* a) { return EaseBackInOut::create(a); }},
        {"EaseBounceIn", [](ActionInterval* a) { return EaseBounceIn::create(a); }},
        {"EaseBounceOut", [](ActionInterval* a) { return EaseBounceOut::create(a); }},
        {"EaseBounceInOut", [](ActionInterval* a) { return EaseBounceInOut::create(a); }},
        {"EaseBezierAction", [](ActionInterval* a) { return EaseBezierAction::create(a, 0, 0.9f, 1.2f, 1); }},
    };
}

// Rate curves cannot be made without a rate; the others take a parameter only where they use one.
template <class Ease>
concept MadeFromActionAlone = requires(eng::ActionInterval* a) {
    // The expression is only checked for whether it compiles and is never run, so no action is
    // created.
    Ease::create(a);
};
template <class Ease>
concept MadeWithParameter = requires(eng::ActionInterval* a) {
    Ease::create(a, 1.0f);
};
// These fail the build, not a test, when the signatures change: a rate must be given, an elastic
// period may be given, and a sine ease must refuse a parameter it would ignore.
static_assert(!MadeFromActionAlone<eng::EaseIn> && MadeWithParameter<eng::EaseIn>);
static_assert(MadeFromActionAlone<eng::EaseElasticOut> && MadeWithParameter<eng::EaseElasticOut>);
static_assert(MadeFromActionAlone<eng::EaseSineIn> && !MadeWithParameter<eng::EaseSineIn>);

class ActionsEase : public ActionTest {};

TEST_F(ActionsEase, EveryEaseEndsExactlyOnTheInnerEndValue) {
    const eng::Vec2 target(123.4f, -56.7f);
    for (const auto& [name, ease] : allEases()) {
        SCOPED_TRACE(name);
        eng::Node* node = addNode();
        // Starting away from the origin makes the end a sum of start and difference, which can
        // round. Exact equality then requires the last step to land on the target itself.
        node->setPosition(3, 4);
        node->runAction(ease(eng::MoveTo::create(0.5f, target)));
        ASSERT_GT(runToEnd(node), 0);
        EXPECT_EQ(node->getPosition(), target);
    }
}

TEST_F(ActionsEase, TheInnerActionSeesTheEasedProgress) {
    eng::Node* sine = addNode();
    eng::Node* back = addNode();
    eng::Node* rate = addNode();
    sine->runAction(eng::EaseSineOut::create(eng::MoveBy::create(1, {100, 0})));
    back->runAction(eng::EaseBackOut::create(eng::MoveBy::create(1, {100, 0})));
    // Rate 3 at half time gives 0.5^3 = 0.125 of the 100 units. The three nodes move linearly
    // inside, so x shows the eased progress directly as a percentage.
    rate->runAction(eng::EaseIn::create(eng::MoveBy::create(1, {100, 0}), 3));
    director().mainLoop(0.5f);
    EXPECT_NEAR(sine->getPositionX(), 100 * tf::sineEaseOut(0.5f), 1e-3);
    EXPECT_GT(back->getPositionX(), 100);  // overshoots the end half-way
    EXPECT_NEAR(rate->getPositionX(), 12.5f, 1e-3);
}

TEST_F(ActionsEase, ReverseRetracesTheSameMotion) {
    for (const auto& [name, ease] : allEases()) {
        // t^rate reverses to t^(1/rate), a curve of the same family rather than the exact mirror.
        if (name == "EaseIn" || name == "EaseOut") continue;
        SCOPED_TRACE(name);
        eng::Node* node = addNode();
        eng::RefPtr<eng::ActionInterval> forward(ease(eng::MoveBy::create(1, {100, 0})));
        // Held from here because it is not run until ten frames later. The check after it matters,
        // since reverse() can give null.
        eng::RefPtr<eng::FiniteTimeAction> backward(forward->reverse());
        ASSERT_TRUE(backward);
        std::vector<float> there, back;
        node->runAction(forward.get());
        for (int i = 0; i < 10; ++i) {
            director().mainLoop(0.1f);
            there.push_back(node->getPositionX());
        }
        node->runAction(backward.get());
        for (int i = 0; i < 10; ++i) {
            // Sampled before the step, while the forward loop samples after it. That lines up the
            // ends: back[0] is the position at full progress, like there[9], and back[1] at 0.1 s
            // matches there[8] at 0.9 s.
            back.push_back(node->getPositionX());
            director().mainLoop(0.1f);
        }
        // Going back, the node passes the forward positions in the opposite order.
        for (size_t i = 0; i < there.size(); ++i)
            EXPECT_NEAR(back[i], there[there.size() - 1 - i], 2e-3) << i;
        EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    }
}

TEST_F(ActionsEase, OvershootOverASequenceOrRepeatGoesToTheLastTimedChild) {
    int calledInFrame = 0;
    int frame = 0;
    // BackOut goes past 1 and then returns. The excess belongs to the second move, so y exceeds 10
    // for a while, and the callback behind it must not fire when 1 is first crossed.
    node_->runAction(eng::EaseBackOut::create(
        eng::Sequence::create(eng::MoveBy::create(0.5f, {10, 0}), eng::MoveBy::create(0.5f, {0, 10}),
                              eng::CallFunc::create([&] { calledInFrame = frame; }))));
    eng::Node* repeated = addNode();
    repeated->runAction(
        eng::EaseElasticOut::create(eng::Repeat::create(eng::MoveBy::create(0.25f, {1, 0}), 4)));
    float highest = 0, farthest = 0;
    // The counter goes up before the step, so the callback stores the number of the frame it runs
    // in, counted from 1. The limit of 100 ends the loop if the action never finishes.
    while (++frame < 100 && node_->getNumberOfRunningActions() > 0) {
        director().mainLoop(kFrame);
        highest = std::max(highest, node_->getPositionY());
        farthest = std::max(farthest, repeated->getPositionX());
    }
    // The loop above watches node_ only, so the other action is brought to its end separately
    // before its final value is checked.
    runToEnd(repeated);
    EXPECT_GT(highest, 10.5f);
    // Four passes of one unit end at 4, so anything beyond that is the elastic overshoot carried
    // on by the last pass.
    EXPECT_GT(farthest, 4.1f);
    EXPECT_GE(calledInFrame, 59);  // the trailing callback waits for the eased progress to come back to 1
    EXPECT_EQ(node_->getPosition(), eng::Vec2(10, 10));
    EXPECT_EQ(repeated->getPositionX(), 4.0f);
}

TEST_F(ActionsEase, BadParametersAreLoggedAndReplaced) {
    // A rate of 0 would make t^0 equal 1 from the start and throw the node to its end at once. It
    // is replaced by 1, and a negative period by the default one.
    eng::RefPtr<eng::EaseIn> zeroRate(eng::EaseIn::create(eng::MoveBy::create(1, {100, 0}), 0));
    eng::RefPtr<eng::EaseElasticOut> badPeriod(
        eng::EaseElasticOut::create(eng::MoveBy::create(1, {100, 0}), -1));
    EXPECT_EQ(zeroRate->getParameter(), 1.0f);
    EXPECT_EQ(badPeriod->getParameter(), tf::kDefaultElasticPeriod);
    EXPECT_TRUE(eng::logContains("ease: parameter"));
    node_->runAction(zeroRate.get());
    director().mainLoop(0.25f);
    EXPECT_NEAR(node_->getPositionX(), 25, 1e-4);  // rate 1 is linear
}

// Without an inner action the factories give null and log it, where an ease around nothing would
// fail later in a step.
TEST_F(ActionsEase, NothingToEaseGivesNoAction) {
    EXPECT_EQ(eng::EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(eng::EaseBezierAction::create(nullptr), nullptr);
    EXPECT_TRUE(eng::logContains("ease: no action to ease"));
}

TEST_F(ActionsEase, CloneEasesLikeTheOriginal) {
    eng::RefPtr<eng::EaseElasticOut> original(
        eng::EaseElasticOut::create(eng::MoveBy::create(1, {100, 0}), 0.45f));
    eng::Node* copyNode = addNode();
    // Both are started before the same frame, so they get identical steps and their positions can
    // be compared exactly.
    node_->runAction(original.get());
    copyNode->runAction(original->clone());
    director().mainLoop(0.3f);
    EXPECT_EQ(copyNode->getPositionX(), node_->getPositionX());
    // Linear motion would be at 30 after 0.3 s, so this rules out that both agree only because
    // neither is eased.
    EXPECT_NE(node_->getPositionX(), 30);
}

}  // namespace
}  // namespace actions_test
