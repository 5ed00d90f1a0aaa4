// Linear interpolation in the form the actions use to land exactly on their end values.
#pragma once

#include <cmath>
#include <cstdint>

#include "platform/engine/base/Math.h"

namespace eng {

// (1 - t) a + t b: unlike a + (b - a) t it gives exactly b at t = 1.
inline float lerpExact(float a, float b, float t) {
    return (1 - t) * a + t * b;
}
inline Vec2 lerpExact(Vec2 a, Vec2 b, float t) {
    return {lerpExact(a.x, b.x, t), lerpExact(a.y, b.y, t)};
}

// A colour or opacity channel between a and b, rounded and kept in [0, 255] (easing may overshoot).
inline uint8_t lerpChannel(float a, float b, float t) {
    float v = lerpExact(a, b, t);
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return uint8_t(std::lround(v));
}

}  // namespace eng
