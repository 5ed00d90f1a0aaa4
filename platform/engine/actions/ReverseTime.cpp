// ReverseTime: wrapping the inner action and feeding it the mirrored progress.
#include "platform/engine/actions/ReverseTime.h"

#include "platform/engine/base/Log.h"

namespace eng {

ReverseTime* ReverseTime::create(FiniteTimeAction* action) {
    return createInit<ReverseTime>(action);
}

bool ReverseTime::init(FiniteTimeAction* action) {
    if (!action) {
        logWrite(LogLevel::Warn, kEngineTag, "ReverseTime: no action");
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

ReverseTime* ReverseTime::clone() const {
    return create(inner_->clone());
}

void ReverseTime::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
    // Read after the inner start, which may have changed the duration.
    duration_ = inner_->getDuration();
}

void ReverseTime::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ReverseTime::update(float t) {
    inner_->update(1 - t);
}

}  // namespace eng
