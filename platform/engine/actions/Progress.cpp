// ProgressFromTo and ProgressTo: creation, reversal and the percentage handed to the target.
#include "platform/engine/actions/Progress.h"

#include "platform/engine/actions/ActionTargets.h"
#include "platform/engine/actions/Lerp.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace eng {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    return createInit<ProgressFromTo>(duration, fromPercentage, toPercentage);
}

bool ProgressFromTo::init(float duration, float fromPercentage, float toPercentage) {
    from_ = fromPercentage;
    to_ = toPercentage;
    return initWithDuration(duration);
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(duration_, from_, to_);
}

ProgressFromTo* ProgressFromTo::reverse() const {
    return create(duration_, to_, from_);
}

void ProgressFromTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Looked up on every start, since the action may run on another node next time; a null result
    // turns the updates into no-ops.
    progress_ = dynamic_cast<ProgressTarget*>(target);
    if (!progress_)
        logFormat(LogLevel::Warn, kEngineTag, "progress: '%s' shows no progress", target->getName().c_str());
}

void ProgressFromTo::update(float t) {
    if (target_ && progress_) progress_->setPercentage(lerpExact(from_, to_, t));
}

ProgressTo* ProgressTo::create(float duration, float percentage) {
    // The 0 is only a placeholder: startWithTarget replaces from_ with the node's own percentage.
    return createInit<ProgressTo>(duration, 0.0f, percentage);
}

ProgressTo* ProgressTo::clone() const {
    return create(duration_, to_);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    if (progress_) from_ = progress_->getPercentage();
}

}  // namespace eng
