// JumpBy and JumpTo: the arcs above the line and the drift added by other movements.
#include "platform/engine/actions/Jump.h"

#include <cmath>

#include "platform/engine/actions/Lerp.h"
#include "platform/engine/base/Log.h"

namespace eng {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createInit<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    return initJump(duration, height, jumps);
}

// Shared by both init methods, which store their own kind of destination first. A non-finite
// height becomes 0, giving a flat move; a negative one is kept and dips below the line.
bool JumpBy::initJump(float duration, float height, int jumps) {
    if (jumps < 0) {
        logFormat(LogLevel::Warn, kEngineTag, "jump: %d jumps taken as 0", jumps);
        jumps = 0;
    }
    height_ = std::isfinite(height) ? height : 0;
    jumps_ = jumps;
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const {
    return create(duration_, delta_, height_, jumps_);
}

JumpBy* JumpBy::reverse() const {
    // Only the displacement is negated; the hops still rise the same way.
    return create(duration_, -delta_, height_, jumps_);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
    to_ = from_ + delta_;
    drift_.start(target);
}

void JumpBy::update(float t) {
    if (!target_) return;
    // The fractional part of the arc count is 0 at t = 1 for whole jump counts, so the arc ends on the line.
    float arc = std::fmod(t * float(jumps_), 1.0f);
    // The factor 4 makes the peak equal height_ at arc = 0.5. With 2 jumps and height 40, t =
    // 0.125 gives arc 0.25 and lift 30, and t = 0.25 gives the full 40.
    float lift = height_ * 4 * arc * (1 - arc);
    Vec2 onLine = lerpExact(from_, to_, t);
    drift_.apply(target_, {onLine.x, onLine.y + lift});
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createInit<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    return initJump(duration, height, jumps);
}

JumpTo* JumpTo::clone() const {
    return create(duration_, end_, height_, jumps_);
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // Must follow the base call, which sets to_ from delta_, a value JumpTo's init does not fill
    // in.
    to_ = end_;
}

}  // namespace eng
