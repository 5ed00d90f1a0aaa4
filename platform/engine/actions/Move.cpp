// MoveBy and MoveTo: creation, reversal and the position at each progress.
#include "platform/engine/actions/Move.h"

#include "platform/engine/actions/Lerp.h"

namespace eng {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createInit<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

MoveBy* MoveBy::reverse() const {
    return create(duration_, -delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getPosition();
    to_ = from_ + delta_;
    drift_.start(target);
}

void MoveBy::update(float t) {
    if (target_) drift_.apply(target_, lerpExact(from_, to_, t));
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createInit<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which sets to_ from delta_, a field that MoveTo never fills in.
    to_ = end_;
}

}  // namespace eng
