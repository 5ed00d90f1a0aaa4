// Easing curves as plain functions, for code that eases values without running an action (layout timelines,
// scroll physics) and for the ease actions, which all evaluate their curve here.
//
// Every curve maps 0 to exactly 0 and 1 to exactly 1, so an eased action ends on its end value. Inputs
// outside [0, 1] (an ease nested in an overshooting ease) give finite results. The numbered types 0-30 are
// the tween numbers layout files carry: 0 linear, then sine, quad, cubic, quart, quint, expo, circ, elastic,
// back, bounce, each as in, out, in-out; any other number is linear.
#pragma once

namespace eng::tweenfunc {

enum class TweenType : int {
    Linear = 0,
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    QuartIn,
    QuartOut,
    QuartInOut,
    QuintIn,
    QuintOut,
    QuintInOut,
    ExpoIn,
    ExpoOut,
    ExpoInOut,
    CircIn,
    CircOut,
    CircInOut,
    ElasticIn,
    ElasticOut,
    ElasticInOut,
    BackIn,
    BackOut,
    BackInOut,
    BounceIn,
    BounceOut,
    BounceInOut,  // 30: the last numbered type
    // Curves shaped by a rate: t^rate, t^(1/rate), and the two halves of t^rate joined.
    RateIn,
    RateOut,
    RateInOut,
};

inline constexpr float kDefaultElasticPeriod = 0.3f;

// Elastic curves take a period, rate curves a rate; the rest ignore the parameter.
constexpr bool takesParameter(TweenType type) {
    return type >= TweenType::ElasticIn && (type <= TweenType::ElasticInOut || type >= TweenType::RateIn);
}
// Rate curves have no sensible default, so they must be given one.
constexpr bool needsParameter(TweenType type) {
    return type >= TweenType::RateIn;
}

// The curve of `type` at t. `parameter` is the elastic period (not positive: the default) or the rate (not
// positive: linear).
float tweenTo(TweenType type, float t, float parameter = 0);
// The curve of a tween number from a layout file.
float tweenByNumber(int number, float t);

float linear(float t);
float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);
float quadEaseIn(float t);
float quadEaseOut(float t);
float quadEaseInOut(float t);
float cubicEaseIn(float t);
float cubicEaseOut(float t);
float cubicEaseInOut(float t);
float quartEaseIn(float t);
float quartEaseOut(float t);
float quartEaseInOut(float t);
float quintEaseIn(float t);
float quintEaseOut(float t);
float quintEaseInOut(float t);
float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);
float circEaseIn(float t);
float circEaseOut(float t);
float circEaseInOut(float t);
float elasticEaseIn(float t, float period = kDefaultElasticPeriod);
float elasticEaseOut(float t, float period = kDefaultElasticPeriod);
float elasticEaseInOut(float t, float period = kDefaultElasticPeriod);
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);
float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);
float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);
// The cubic Bezier polynomial with coefficients a..d at t: a(1-t)^3 + 3b t(1-t)^2 + 3c t^2(1-t) + d t^3.
float bezier(float a, float b, float c, float d, float t);

}  // namespace eng::tweenfunc
