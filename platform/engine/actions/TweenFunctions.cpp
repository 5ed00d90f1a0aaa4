// The easing curves, one function per family, with rate and Bezier forms, and the dispatch from tween
// types and layout tween numbers to them.
#include "platform/engine/actions/TweenFunctions.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Math.h"

namespace eng::tweenfunc {
namespace {

// Turns linear progress into eased progress through stateless functions, so they can be called in
// any order. Most curves compute a raw formula and pass it through pinned, which makes the two
// ends exact. In-out forms double t and join two half-size curves at 0.5. tweenTo picks a curve by
// type and hands its parameter to the elastic and rate curves, while tweenByNumber checks a raw
// number first and then goes through tweenTo.
constexpr float kHalfPi = kPi / 2;
// Sets how far the back curves pass their ends: with this value backEaseIn dips to about -0.1 near
// t = 0.42.
constexpr float kBackOvershoot = 1.70158f;

// Pins both ends: float rounding in the formulas must not move an action's end value.
float pinned(float t, float value) {
    // Only exactly 0 and 1 are replaced; a t outside the range keeps its formula value.
    return (t == 0 || t == 1) ? t : value;
}

// A power that keeps the sign of a negative base instead of answering NaN.
float signedPow(float base, float exponent) {
    // For base -0.5 and exponent 2 this gives -0.25, so the curve keeps falling below t = 0
    // instead of turning back up.
    return base < 0 ? -std::pow(-base, exponent) : std::pow(base, exponent);
}

float safeSqrt(float x) {
    // An input past the range makes the radicand negative: t = 1.2 in circEaseIn gives 1 - 1.44 =
    // -0.44, which counts as 0 here instead of producing NaN.
    return std::sqrt(std::max(x, 0.0f));
}

float validPeriod(float period) {
    // Zero, negative, NaN and infinite periods take the default, so the elastic curves never
    // divide by zero. tweenTo's default parameter of 0 relies on this.
    return period > 0 && std::isfinite(period) ? period : kDefaultElasticPeriod;
}

}  // namespace

float linear(float t) {
    return t;
}

float sineEaseIn(float t) {
    return pinned(t, 1 - std::cos(t * kHalfPi));
}
float sineEaseOut(float t) {
    return pinned(t, std::sin(t * kHalfPi));
}
float sineEaseInOut(float t) {
    return pinned(t, -0.5f * (std::cos(kPi * t) - 1));
}

float quadEaseIn(float t) {
    // Not pinned, since products of 0 and 1 are exact.
    return t * t;
}
float quadEaseOut(float t) {
    return -t * (t - 2);
}
float quadEaseInOut(float t) {
    float u = t * 2;
    // The first half is the ease-in at half size: t = 0.25 gives u = 0.5 and 0.125. The second
    // half mirrors it, so t = 0.75 gives 0.875.
    if (u < 1) return 0.5f * u * u;
    u -= 1;
    return pinned(t, -0.5f * (u * (u - 2) - 1));
}

float cubicEaseIn(float t) {
    return t * t * t;
}
float cubicEaseOut(float t) {
    // Shifted so u runs from -1 to 0: t = 0.5 gives -0.125 + 1 = 0.875.
    float u = t - 1;
    return pinned(t, u * u * u + 1);
}
float cubicEaseInOut(float t) {
    float u = t * 2;
    if (u < 1) return 0.5f * u * u * u;
    u -= 2;
    return pinned(t, 0.5f * (u * u * u + 2));
}

float quartEaseIn(float t) {
    return t * t * t * t;
}
float quartEaseOut(float t) {
    float u = t - 1;
    // An even power loses the sign of u, so it is subtracted from 1, where the odd powers of cubic
    // and quint are added.
    return pinned(t, 1 - u * u * u * u);
}
float quartEaseInOut(float t) {
    float u = t * 2;
    if (u < 1) return 0.5f * u * u * u * u;
    u -= 2;
    return pinned(t, 1 - 0.5f * u * u * u * u);
}

float quintEaseIn(float t) {
    return t * t * t * t * t;
}
float quintEaseOut(float t) {
    float u = t - 1;
    return pinned(t, u * u * u * u * u + 1);
}
float quintEaseInOut(float t) {
    float u = t * 2;
    if (u < 1) return 0.5f * u * u * u * u * u;
    u -= 2;
    return pinned(t, 0.5f * (u * u * u * u * u + 2));
}

float expoEaseIn(float t) {
    // Without the pin, t = 0 would give 2^-10, about 0.001, and the action would start with a
    // small jump.
    return pinned(t, std::pow(2.0f, 10 * (t - 1)));
}
float expoEaseOut(float t) {
    return pinned(t, 1 - std::pow(2.0f, -10 * t));
}
float expoEaseInOut(float t) {
    float u = t * 2;
    if (u < 1) return pinned(t, 0.5f * std::pow(2.0f, 10 * (u - 1)));
    // At t = 0.5, u is 1 and this gives 0.5 * (2 - 1) = 0.5, the value the first half approaches.
    return pinned(t, 0.5f * (2 - std::pow(2.0f, -10 * (u - 1))));
}

float circEaseIn(float t) {
    return pinned(t, 1 - safeSqrt(1 - t * t));
}
float circEaseOut(float t) {
    float u = t - 1;
    return pinned(t, safeSqrt(1 - u * u));
}
float circEaseInOut(float t) {
    float u = t * 2;
    if (u < 1) return pinned(t, -0.5f * (safeSqrt(1 - u * u) - 1));
    u -= 2;
    return pinned(t, 0.5f * (safeSqrt(1 - u * u) + 1));
}

float elasticEaseIn(float t, float period) {
    period = validPeriod(period);
    // A quarter period delays the sine by a quarter turn. At t = 1 it is sin(-pi/2) = -1, which
    // the leading minus turns into the end value 1.
    float s = period / 4;
    float u = t - 1;
    return pinned(t, -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / period));
}
float elasticEaseOut(float t, float period) {
    period = validPeriod(period);
    float s = period / 4;
    return pinned(t, std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / period) + 1);
}
float elasticEaseInOut(float t, float period) {
    period = validPeriod(period);
    float s = period / 4;
    // Here u runs from -1 to 1, and at u = 0 both branches give 0.5, so the growing and the fading
    // swing join without a step.
    float u = t * 2 - 1;
    if (u < 0) return pinned(t, -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPi / period));
    return pinned(t, 0.5f * std::pow(2.0f, -10 * u) * std::sin((u - s) * 2 * kPi / period) + 1);
}

float backEaseIn(float t) {
    const float s = kBackOvershoot;
    // Negative while t is below s / (s + 1), about 0.63, so the value first moves backwards.
    return pinned(t, t * t * ((s + 1) * t - s));
}
float backEaseOut(float t) {
    const float s = kBackOvershoot;
    float u = t - 1;
    return pinned(t, u * u * ((s + 1) * u + s) + 1);
}
float backEaseInOut(float t) {
    // Halving the curve would halve its overshoot as well; the larger s makes up for that, and
    // each half still passes its end by about 0.1.
    const float s = kBackOvershoot * 1.525f;
    float u = t * 2;
    if (u < 1) return pinned(t, 0.5f * u * u * ((s + 1) * u - s));
    u -= 2;
    return pinned(t, 0.5f * (u * u * ((s + 1) * u + s) + 2));
}

float bounceEaseOut(float t) {
    // Four parabolas that meet at 1, where the bounces hit. As 2.75 squared is 7.5625, the first
    // reaches exactly 1 at t = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 in
    // between.
    constexpr float k = 7.5625f;
    float value;
    if (t < 1 / 2.75f) {
        value = k * t * t;
    } else if (t < 2 / 2.75f) {
        float u = t - 1.5f / 2.75f;
        value = k * u * u + 0.75f;
    } else if (t < 2.5f / 2.75f) {
        float u = t - 2.25f / 2.75f;
        value = k * u * u + 0.9375f;
    } else {
        float u = t - 2.625f / 2.75f;
        value = k * u * u + 0.984375f;
    }
    return pinned(t, value);
}
float bounceEaseIn(float t) {
    // The ease-out turned round in both time and value.
    return pinned(t, 1 - bounceEaseOut(1 - t));
}
float bounceEaseInOut(float t) {
    if (t < 0.5f) return pinned(t, 0.5f * (1 - bounceEaseOut(1 - t * 2)));
    return pinned(t, 0.5f * bounceEaseOut(t * 2 - 1) + 0.5f);
}

float easeIn(float t, float rate) {
    // The comparison is also false for a NaN rate, which therefore falls back to linear. Rate 2
    // turns 0.5 into 0.25.
    return rate > 0 ? pinned(t, signedPow(t, rate)) : t;
}
float easeOut(float t, float rate) {
    // The inverse of easeIn for the same rate: with rate 2, 0.25 becomes 0.5.
    return rate > 0 ? pinned(t, signedPow(t, 1 / rate)) : t;
}
float easeInOut(float t, float rate) {
    if (!(rate > 0)) return t;
    float u = t * 2;
    if (u < 1) return pinned(t, 0.5f * signedPow(u, rate));
    // Past t = 1 the base is negative and keeps its sign: t = 1.1 with rate 2 gives 1 + 0.5 * 0.04
    // = 1.02.
    return pinned(t, 1 - 0.5f * signedPow(2 - u, rate));
}

float bezier(float a, float b, float c, float d, float t) {
    float u = 1 - t;
    // Starts at a and ends at d, so it runs from 0 to 1 only when the caller passes those as a and
    // d.
    return a * u * u * u + 3 * b * t * u * u + 3 * c * t * t * u + d * t * t * t;
}

float tweenTo(TweenType type, float t, float parameter) {
    switch (type) {
        case TweenType::Linear:
            return t;
        case TweenType::SineIn:
            return sineEaseIn(t);
        case TweenType::SineOut:
            return sineEaseOut(t);
        case TweenType::SineInOut:
            return sineEaseInOut(t);
        case TweenType::QuadIn:
            return quadEaseIn(t);
        case TweenType::QuadOut:
            return quadEaseOut(t);
        case TweenType::QuadInOut:
            return quadEaseInOut(t);
        case TweenType::CubicIn:
            return cubicEaseIn(t);
        case TweenType::CubicOut:
            return cubicEaseOut(t);
        case TweenType::CubicInOut:
            return cubicEaseInOut(t);
        case TweenType::QuartIn:
            return quartEaseIn(t);
        case TweenType::QuartOut:
            return quartEaseOut(t);
        case TweenType::QuartInOut:
            return quartEaseInOut(t);
        case TweenType::QuintIn:
            return quintEaseIn(t);
        case TweenType::QuintOut:
            return quintEaseOut(t);
        case TweenType::QuintInOut:
            return quintEaseInOut(t);
        case TweenType::ExpoIn:
            return expoEaseIn(t);
        case TweenType::ExpoOut:
            return expoEaseOut(t);
        case TweenType::ExpoInOut:
            return expoEaseInOut(t);
        case TweenType::CircIn:
            return circEaseIn(t);
        case TweenType::CircOut:
            return circEaseOut(t);
        case TweenType::CircInOut:
            return circEaseInOut(t);
        case TweenType::ElasticIn:
            return elasticEaseIn(t, parameter);
        case TweenType::ElasticOut:
            return elasticEaseOut(t, parameter);
        case TweenType::ElasticInOut:
            return elasticEaseInOut(t, parameter);
        case TweenType::BackIn:
            return backEaseIn(t);
        case TweenType::BackOut:
            return backEaseOut(t);
        case TweenType::BackInOut:
            return backEaseInOut(t);
        case TweenType::BounceIn:
            return bounceEaseIn(t);
        case TweenType::BounceOut:
            return bounceEaseOut(t);
        case TweenType::BounceInOut:
            return bounceEaseInOut(t);
        case TweenType::RateIn:
            return easeIn(t, parameter);
        case TweenType::RateOut:
            return easeOut(t, parameter);
        case TweenType::RateInOut:
            return easeInOut(t, parameter);
    }
    // Reached only by a value cast from a number that has no enumerator.
    return t;
}

float tweenByNumber(int number, float t) {
    // The rate types follow BounceInOut and are shut out here, because a bare number carries no
    // rate.
    if (number < 0 || number > int(TweenType::BounceInOut)) return t;
    return tweenTo(TweenType(number), t);
}

}  // namespace eng::tweenfunc
