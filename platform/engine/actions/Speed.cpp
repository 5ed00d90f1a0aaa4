// Speed: scaling each frame's time before the inner action steps.
#include "platform/engine/actions/Speed.h"

#include <cmath>

#include "platform/engine/actions/ReverseInterval.h"
#include "platform/engine/base/Log.h"

namespace eng {

Speed* Speed::create(ActionInterval* action, float speed) {
    return createInit<Speed>(action, speed);
}

bool Speed::init(ActionInterval* action, float speed) {
    if (!action) {
        logWrite(LogLevel::Warn, kEngineTag, "Speed: no action");
        return false;
    }
    inner_ = action;
    setSpeed(speed);
    return true;
}

void Speed::setSpeed(float speed) {
    // Infinity or NaN would spoil the inner action's elapsed time, so the previous speed stays,
    // which is 1 on a new object.
    if (!std::isfinite(speed)) {
        logWrite(LogLevel::Warn, kEngineTag, "Speed: a non-finite speed is ignored");
        return;
    }
    speed_ = speed;
}

Speed* Speed::clone() const {
    return create(inner_->clone(), speed_);
}

Speed* Speed::reverse() const {
    ActionInterval* r = reverseInterval(*inner_);
    return r ? create(r, speed_) : nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

void Speed::step(float dt) {
    // At speed 2 a step of 0.016 reaches the inner action as 0.032.
    inner_->step(dt * speed_);
}

}  // namespace eng
