// ActionEase: wrapping the inner action and passing it the eased progress.
#include "platform/engine/actions/ActionEase.h"

#include "platform/engine/base/Log.h"

namespace eng {

// The inner action is never handed to the action manager; the wrapper starts, stops and updates it
// itself. A null action fails here, so the other methods use the inner action without checking it.
bool ActionEase::initWithAction(ActionInterval* inner) {
    if (!inner) {
        logWrite(LogLevel::Warn, kEngineTag, "ease: no action to ease");
        return false;
    }
    inner_ = inner;
    return initWithDuration(inner->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
    // Read only after the inner action has started, because starting it may change its duration.
    duration_ = inner_->getDuration();
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(ease(t));
}

}  // namespace eng
