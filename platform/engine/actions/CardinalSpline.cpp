// CardinalSplineTo, CardinalSplineBy and the Catmull-Rom forms: segment look-up, interpolation and reversal.
#include "platform/engine/actions/CardinalSpline.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Log.h"

namespace eng {
namespace {

constexpr float kCatmullRomTension = 0.5f;

// The cardinal spline between p1 and p2 at t, shaped by their neighbours p0 and p3. At t = 1 the weights are
// exactly (0, 0, 1, 0), so a segment ends on p2.
Vec2 cardinalAt(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float tension, float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    // Tension 1 makes s zero, which leaves a blend of p1 and p2 alone. The four weights add up to
    // 1 for any s, so moving all the points moves the curve equally. At tension 0 and t = 0.5 they
    // are -0.0625, 0.5625, 0.5625 and -0.0625.
    float s = (1 - tension) / 2;
    float b1 = s * (-t3 + 2 * t2 - t);
    float b2 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
    float b3 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2);
    float b4 = s * (t3 - t2);
    return {p0.x * b1 + p1.x * b2 + p2.x * b3 + p3.x * b4, p0.y * b1 + p1.y * b2 + p2.y * b3 + p3.y * b4};
}

std::vector<Vec2> reversed(const std::vector<Vec2>& points) {
    return {points.rbegin(), points.rend()};
}

}  // namespace

CardinalSplineTo* CardinalSplineTo::create(float duration, const std::vector<Vec2>& points, float tension) {
    return createInit<CardinalSplineTo>(duration, points, tension);
}

bool CardinalSplineTo::init(float duration, const std::vector<Vec2>& points, float tension) {
    // An empty list is still accepted: the action runs its duration and update returns early.
    if (points.empty()) logWrite(LogLevel::Warn, kEngineTag, "spline: no points; the node stays where it is");
    if (!std::isfinite(tension)) {
        logWrite(LogLevel::Warn, kEngineTag, "spline: non-finite tension taken as 0");
        tension = 0;
    }
    points_ = points;
    tension_ = tension;
    return initWithDuration(duration);
}

CardinalSplineTo* CardinalSplineTo::clone() const {
    return create(duration_, points_, tension_);
}

CardinalSplineTo* CardinalSplineTo::reverse() const {
    return create(duration_, reversed(points_), tension_);
}

void CardinalSplineTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    path_ = points_;
    drift_.start(target);
}

void CardinalSplineTo::update(float t) {
    if (!target_ || path_.empty()) return;
    int last = int(path_.size()) - 1;
    // A single point has no segment to interpolate, and the clamp below would get an upper bound
    // of -1.
    if (last == 0) {
        drift_.apply(target_, path_[0]);
        return;
    }
    float scaled = t * float(last);
    // With 5 points, t = 0.6 scales to 2.4: segment 2, local 0.4. At t = 1 the clamp keeps segment
    // 3 with local 1, which lands on the last point instead of starting a segment past it. A t
    // outside 0..1 extends the first or last segment.
    int segment = std::clamp(int(std::floor(scaled)), 0, last - 1);
    float local = scaled - float(segment);
    // The end segments lack an outer neighbour, so the first or last point stands in for it.
    auto at = [&](int i) { return path_[size_t(std::clamp(i, 0, last))]; };
    drift_.apply(target_,
                 cardinalAt(at(segment - 1), at(segment), at(segment + 1), at(segment + 2), tension_, local));
}

CardinalSplineBy* CardinalSplineBy::create(float duration, const std::vector<Vec2>& points, float tension) {
    return createInit<CardinalSplineBy>(duration, points, tension);
}

CardinalSplineBy* CardinalSplineBy::clone() const {
    return create(duration_, points_, tension_);
}

std::vector<Vec2> CardinalSplineBy::reversedOffsets() const {
    // Run after this path, the node starts on its last point; the reverse visits the points back to the
    // first.
    std::vector<Vec2> offsets;
    if (points_.empty()) return offsets;
    // Offsets (10, 0), (30, 0), (50, 20) become (0, 0), (-20, -20), (-40, -20). The node finishes
    // on the first point, which is where it originally stood only if that offset was (0, 0).
    Vec2 end = points_.back();
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        offsets.push_back(*it - end);
    return offsets;
}

CardinalSplineBy* CardinalSplineBy::reverse() const {
    return create(duration_, reversedOffsets(), tension_);
}

void CardinalSplineBy::startWithTarget(Node* target) {
    CardinalSplineTo::startWithTarget(target);
    Vec2 start = target->getPosition();
    // Shifts the copy the base call has just made. points_ stays relative, so a restart, clone or
    // reverse does not pick up this run's start position.
    for (Vec2& p : path_)
        p += start;
}

CatmullRomTo* CatmullRomTo::create(float duration, const std::vector<Vec2>& points) {
    return createInit<CatmullRomTo>(duration, points, kCatmullRomTension);
}

CatmullRomTo* CatmullRomTo::clone() const {
    return create(duration_, points_);
}

CatmullRomTo* CatmullRomTo::reverse() const {
    return create(duration_, reversed(points_));
}

CatmullRomBy* CatmullRomBy::create(float duration, const std::vector<Vec2>& points) {
    return createInit<CatmullRomBy>(duration, points, kCatmullRomTension);
}

CatmullRomBy* CatmullRomBy::clone() const {
    return create(duration_, points_);
}

CatmullRomBy* CatmullRomBy::reverse() const {
    return create(duration_, reversedOffsets());
}

}  // namespace eng
