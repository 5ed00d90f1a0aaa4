// TQJsonEase: the editor's tween numbers, and the ease action of each curve.
#include "kit/TQJsonEase.h"

#include <array>

#include "platform/engine/actions/EaseActions.h"

namespace {

using eng::tweenfunc::TweenType;
using Factory = eng::ActionInterval* (*)(eng::ActionInterval*);

// Maps a layout's tween number to an engine curve through one table, which serves both the curve's
// name and the wrapper that applies it. Each wrapper is an instance of this template, which gives
// all ease classes the same signature so that their addresses fit the table's function pointer.
// Both public methods look the number up through the same range check.
template <class Ease>
eng::ActionInterval* ease(eng::ActionInterval* action) {
    return Ease::create(action);
}

// The row's position is the layout's number, so rows must not be reordered. A row too many fails
// to compile, while a missing one leaves an empty last entry with a null make.
struct Curve {
    TweenType type;
    Factory make;  // null for linear
};

// Indexed by the editor's number.
constexpr std::array<Curve, TQJsonEase::kLastTweenType + 1> kCurves = {{
    {TweenType::Linear, nullptr},
    {TweenType::SineIn, ease<eng::EaseSineIn>},
    {TweenType::SineOut, ease<eng::EaseSineOut>},
    {TweenType::SineInOut, ease<eng::EaseSineInOut>},
    {TweenType::QuadIn, ease<eng::EaseQuadraticIn>},
    {TweenType::QuadOut, ease<eng::EaseQuadraticOut>},
    {TweenType::QuadInOut, ease<eng::EaseQuadraticInOut>},
    {TweenType::CubicIn, ease<eng::EaseCubicIn>},
    {TweenType::CubicOut, ease<eng::EaseCubicOut>},
    {TweenType::CubicInOut, ease<eng::EaseCubicInOut>},
    {TweenType::QuartIn, ease<eng::EaseQuarticIn>},
    {TweenType::QuartOut, ease<eng::EaseQuarticOut>},
    {TweenType::QuartInOut, ease<eng::EaseQuarticInOut>},
    {TweenType::QuintIn, ease<eng::EaseQuinticIn>},
    {TweenType::QuintOut, ease<eng::EaseQuinticOut>},
    {TweenType::QuintInOut, ease<eng::EaseQuinticInOut>},
    {TweenType::ExpoIn, ease<eng::EaseExponentialIn>},
    {TweenType::ExpoOut, ease<eng::EaseExponentialOut>},
    {TweenType::ExpoInOut, ease<eng::EaseExponentialInOut>},
    {TweenType::CircIn, ease<eng::EaseCircleIn>},
    {TweenType::CircOut, ease<eng::EaseCircleOut>},
    {TweenType::CircInOut, ease<eng::EaseCircleInOut>},
    {TweenType::ElasticIn, ease<eng::EaseElasticIn>},
    {TweenType::BackOut, ease<eng::EaseBackOut>},
    {TweenType::BackInOut, ease<eng::EaseBackInOut>},
    {TweenType::BounceIn, ease<eng::EaseBounceIn>},
    {TweenType::BounceOut, ease<eng::EaseBounceOut>},
    {TweenType::BounceInOut, ease<eng::EaseBounceInOut>},
}};

// The range is checked before the cast to size_t, which would turn a negative number into a huge
// index. 23 gives the back out row, while -1 and 28 both give row 0.
const Curve& curveFor(int tweenType) {
    return tweenType > 0 && tweenType <= TQJsonEase::kLastTweenType ? kCurves[size_t(tweenType)] : kCurves[0];
}

}  // namespace

eng::tweenfunc::TweenType TQJsonEase::curveOf(int tweenType) {
    return curveFor(tweenType).type;
}

eng::ActionInterval* TQJsonEase::create(int tweenType, eng::ActionInterval* action) {
    const Curve& curve = curveFor(tweenType);
    // A null action is handed back as it is, so the ease classes are not called with one.
    return curve.make && action ? curve.make(action) : action;
}
