// Action, ActionInstant and ActionInterval: starting on a target, stopping, and stepping elapsed time into
// progress.
#include "platform/engine/actions/Action.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Log.h"

namespace eng {

void Action::startWithTarget(Node* target) {
    originalTarget_ = target_ = target;
}

// Only target_ is cleared; originalTarget_ still names the node the action was started on.
void Action::stop() {
    target_ = nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    done_ = true;
    update(1);
}

// Negative, infinite and NaN durations become 0, which keeps the division in step well defined.
bool ActionInterval::initWithDuration(float duration) {
    if (!std::isfinite(duration) || duration < 0) {
        logFormat(LogLevel::Warn, kEngineTag, "action duration %f taken as 0", double(duration));
        duration = 0;
    }
    duration_ = duration;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

// Without started_, a zero duration would count as done before its first step, and update would
// never run.
bool ActionInterval::isDone() const {
    return started_ && elapsed_ >= duration_;
}

void ActionInterval::step(float dt) {
    started_ = true;
    elapsed_ += std::max(dt, 0.0f);
    // With duration 2, an elapsed 0.5 gives 0.25 and 3 is held at 1; zero duration goes straight
    // to 1.
    float progress = duration_ > 0 ? std::clamp(elapsed_ / duration_, 0.0f, 1.0f) : 1.0f;
    update(progress);
}

}  // namespace eng
