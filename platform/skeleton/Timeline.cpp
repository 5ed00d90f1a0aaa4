// Key look-up and easing shared by the keyed timelines.
#include "platform/skeleton/Timeline.h"

#include <algorithm>
#include <cmath>

namespace skel {

int Timeline::frameAt(float time) const {
    return int(std::upper_bound(times_.begin(), times_.end(), time) - times_.begin()) - 1;
}

float Curve::ease(float t) const {
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return 0;
        case Kind::Bezier:
            break;
    }
    // Find the curve parameter s whose x is t (x grows with s, since the control x values lie in [0, 1]) by
    // Newton steps kept inside a shrinking bracket, then answer its y.
    auto bezier = [](float s, float p1, float p2) {
        float r = 1 - s;
        return 3 * r * r * s * p1 + 3 * r * s * s * p2 + s * s * s;
    };
    auto slope = [](float s, float p1, float p2) {
        float r = 1 - s;
        return 3 * r * r * p1 + 6 * r * s * (p2 - p1) + 3 * s * s * (1 - p2);
    };
    float lo = 0, hi = 1, s = t;
    for (int i = 0; i < 20; ++i) {
        float error = bezier(s, cx1, cx2) - t;
        if (std::fabs(error) < 1e-6f) break;
        (error > 0 ? hi : lo) = s;
        float d = slope(s, cx1, cx2);
        float next = d > 1e-6f ? s - error / d : -1;
        s = next > lo && next < hi ? next : (lo + hi) / 2;
    }
    return bezier(s, cy1, cy2);
}

void CurveTimeline::addFrame(float time, const float* values, Curve curve) {
    if (curve.kind == Curve::Kind::Bezier) {
        // Control points outside the unit x range would make the curve turn back on itself.
        curve.cx1 = std::clamp(curve.cx1, 0.0f, 1.0f);
        curve.cx2 = std::clamp(curve.cx2, 0.0f, 1.0f);
    }
    times_.push_back(time);
    values_.insert(values_.end(), values, values + stride_);
    curves_.push_back(curve);
}

float CurveTimeline::percentAt(int frame, float time) const {
    if (size_t(frame) + 1 >= times_.size()) return 0;
    float t0 = times_[size_t(frame)], t1 = times_[size_t(frame) + 1];
    float t = t1 > t0 ? std::clamp((time - t0) / (t1 - t0), 0.0f, 1.0f) : 1;
    return curves_[size_t(frame)].ease(t);
}

void CurveTimeline::valuesAt(float time, float* out) const {
    int frame = std::max(frameAt(time), 0);
    float p = percentAt(frame, time);
    const float* a = values(frame);
    const float* b = size_t(frame) + 1 < times_.size() ? values(frame + 1) : a;
    for (int i = 0; i < stride_; ++i)
        out[i] = a[i] + (b[i] - a[i]) * p;
}

}  // namespace skel
