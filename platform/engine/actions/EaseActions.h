// The easing actions, one type per curve of tweenfunc: EaseSineIn(action), EaseBackOut(action),
// EaseIn(action, rate), EaseElasticOut(action, period = 0.3) and so on.
//
// Each reverses to the mirrored curve on the reversed inner action (in <-> out, in-out stays), so an eased
// move played backwards retraces the same motion. The one exception is EaseIn <-> EaseOut: t^rate and
// t^(1/rate) are of one family but not exact mirrors. Curves with a rate must be given one; elastic curves
// may be given a period. A rate or period that is not a positive number is logged and replaced by 1 (rate) or
// 0.3 (period).
#pragma once

#include <cmath>

#include "platform/engine/actions/ActionEase.h"
#include "platform/engine/actions/ReverseInterval.h"
#include "platform/engine/actions/TweenFunctions.h"
#include "platform/engine/base/Log.h"

namespace eng {

template <tweenfunc::TweenType Curve, tweenfunc::TweenType Mirror>
class EaseCurve final : public ActionEase {
public:
    static EaseCurve* create(ActionInterval* inner) requires(!tweenfunc::needsParameter(Curve)) {
        return make(inner, tweenfunc::takesParameter(Curve) ? tweenfunc::kDefaultElasticPeriod : 0);
    }
    static EaseCurve* create(ActionInterval* inner,
                             float parameter) requires(tweenfunc::takesParameter(Curve)) {
        return make(inner, parameter);
    }
    bool init(ActionInterval* inner, float parameter) {
        if (tweenfunc::takesParameter(Curve) && !(parameter > 0 && std::isfinite(parameter))) {
            float fallback = tweenfunc::needsParameter(Curve) ? 1 : tweenfunc::kDefaultElasticPeriod;
            logFormat(LogLevel::Warn, kEngineTag, "ease: parameter %f taken as %g", double(parameter),
                      double(fallback));
            parameter = fallback;
        }
        parameter_ = parameter;
        return initWithAction(inner);
    }
    // The rate or period; 0 for curves without one.
    float getParameter() const { return parameter_; }
    EaseCurve* clone() const override { return make(inner_->clone(), parameter_); }
    ActionEase* reverse() const override {
        ActionInterval* r = reverseInterval(*inner_);
        return r ? EaseCurve<Mirror, Curve>::make(r, parameter_) : nullptr;
    }

protected:
    float ease(float t) const override { return tweenfunc::tweenTo(Curve, t, parameter_); }

private:
    template <tweenfunc::TweenType, tweenfunc::TweenType>
    friend class EaseCurve;
    static EaseCurve* make(ActionInterval* inner, float parameter) {
        return createInit<EaseCurve>(inner, parameter);
    }

    float parameter_ = 0;
};

using EaseIn = EaseCurve<tweenfunc::TweenType::RateIn, tweenfunc::TweenType::RateOut>;
using EaseOut = EaseCurve<tweenfunc::TweenType::RateOut, tweenfunc::TweenType::RateIn>;
using EaseInOut = EaseCurve<tweenfunc::TweenType::RateInOut, tweenfunc::TweenType::RateInOut>;
using EaseSineIn = EaseCurve<tweenfunc::TweenType::SineIn, tweenfunc::TweenType::SineOut>;
using EaseSineOut = EaseCurve<tweenfunc::TweenType::SineOut, tweenfunc::TweenType::SineIn>;
using EaseSineInOut = EaseCurve<tweenfunc::TweenType::SineInOut, tweenfunc::TweenType::SineInOut>;
using EaseQuadraticIn = EaseCurve<tweenfunc::TweenType::QuadIn, tweenfunc::TweenType::QuadOut>;
using EaseQuadraticOut = EaseCurve<tweenfunc::TweenType::QuadOut, tweenfunc::TweenType::QuadIn>;
using EaseQuadraticInOut = EaseCurve<tweenfunc::TweenType::QuadInOut, tweenfunc::TweenType::QuadInOut>;
using EaseCubicIn = EaseCurve<tweenfunc::TweenType::CubicIn, tweenfunc::TweenType::CubicOut>;
using EaseCubicOut = EaseCurve<tweenfunc::TweenType::CubicOut, tweenfunc::TweenType::CubicIn>;
using EaseCubicInOut = EaseCurve<tweenfunc::TweenType::CubicInOut, tweenfunc::TweenType::CubicInOut>;
using EaseQuarticIn = EaseCurve<tweenfunc::TweenType::QuartIn, tweenfunc::TweenType::QuartOut>;
using EaseQuarticOut = EaseCurve<tweenfunc::TweenType::QuartOut, tweenfunc::TweenType::QuartIn>;
using EaseQuarticInOut = EaseCurve<tweenfunc::TweenType::QuartInOut, tweenfunc::TweenType::QuartInOut>;
using EaseQuinticIn = EaseCurve<tweenfunc::TweenType::QuintIn, tweenfunc::TweenType::QuintOut>;
using EaseQuinticOut = EaseCurve<tweenfunc::TweenType::QuintOut, tweenfunc::TweenType::QuintIn>;
using EaseQuinticInOut = EaseCurve<tweenfunc::TweenType::QuintInOut, tweenfunc::TweenType::QuintInOut>;
using EaseExponentialIn = EaseCurve<tweenfunc::TweenType::ExpoIn, tweenfunc::TweenType::ExpoOut>;
using EaseExponentialOut = EaseCurve<tweenfunc::TweenType::ExpoOut, tweenfunc::TweenType::ExpoIn>;
using EaseExponentialInOut = EaseCurve<tweenfunc::TweenType::ExpoInOut, tweenfunc::TweenType::ExpoInOut>;
using EaseCircleIn = EaseCurve<tweenfunc::TweenType::CircIn, tweenfunc::TweenType::CircOut>;
using EaseCircleOut = EaseCurve<tweenfunc::TweenType::CircOut, tweenfunc::TweenType::CircIn>;
using EaseCircleInOut = EaseCurve<tweenfunc::TweenType::CircInOut, tweenfunc::TweenType::CircInOut>;
using EaseElasticIn = EaseCurve<tweenfunc::TweenType::ElasticIn, tweenfunc::TweenType::ElasticOut>;
using EaseElasticOut = EaseCurve<tweenfunc::TweenType::ElasticOut, tweenfunc::TweenType::ElasticIn>;
using EaseElasticInOut = EaseCurve<tweenfunc::TweenType::ElasticInOut, tweenfunc::TweenType::ElasticInOut>;
using EaseBackIn = EaseCurve<tweenfunc::TweenType::BackIn, tweenfunc::TweenType::BackOut>;
using EaseBackOut = EaseCurve<tweenfunc::TweenType::BackOut, tweenfunc::TweenType::BackIn>;
using EaseBackInOut = EaseCurve<tweenfunc::TweenType::BackInOut, tweenfunc::TweenType::BackInOut>;
using EaseBounceIn = EaseCurve<tweenfunc::TweenType::BounceIn, tweenfunc::TweenType::BounceOut>;
using EaseBounceOut = EaseCurve<tweenfunc::TweenType::BounceOut, tweenfunc::TweenType::BounceIn>;
using EaseBounceInOut = EaseCurve<tweenfunc::TweenType::BounceInOut, tweenfunc::TweenType::BounceInOut>;

}  // namespace eng
