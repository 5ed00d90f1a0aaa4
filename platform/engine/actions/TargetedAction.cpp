// TargetedAction: holding the other node and forwarding start, stop and updates to it.
#include "platform/engine/actions/TargetedAction.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace eng {

// Plays a wrapped action on a fixed node, whichever node the wrapper itself is started on, by
// taking over the inner duration and passing start, stop and progress through.
TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    return createInit<TargetedAction>(target, action);
}

bool TargetedAction::init(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        logWrite(LogLevel::Warn, kEngineTag, "TargetedAction: no target or no action");
        return false;
    }
    forced_ = target;
    inner_ = action;
    return initWithDuration(action->getDuration());
}

TargetedAction* TargetedAction::clone() const {
    // The inner action is cloned too, so that two wrappers never drive the same one.
    return create(forced_.get(), inner_->clone());
}

TargetedAction* TargetedAction::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    // An inner action without a reverse leaves the wrapper without one.
    return r ? create(forced_.get(), r) : nullptr;
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forced_.get());
    // Read again because starting the inner action may have changed its duration.
    duration_ = inner_->getDuration();
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    inner_->update(t);
}

}  // namespace eng
