// ActionTween: creation, reversal and handing each tweened value to the node's delegate.
#include "platform/engine/actions/ActionTween.h"

#include "platform/engine/actions/ActionTargets.h"
#include "platform/engine/actions/Lerp.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Node.h"

namespace eng {

ActionTween* ActionTween::create(float duration, const std::string& key, float from, float to) {
    return createInit<ActionTween>(duration, key, from, to);
}

bool ActionTween::init(float duration, const std::string& key, float from, float to) {
    key_ = key;
    from_ = from;
    to_ = to;
    return initWithDuration(duration);
}

ActionTween* ActionTween::clone() const {
    return create(duration_, key_, from_, to_);
}

ActionTween* ActionTween::reverse() const {
    // Swaps the two ends under the same key and duration, so a tween from 0 to 10 comes back as
    // one from 10 to 0.
    return create(duration_, key_, to_, from_);
}

void ActionTween::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The delegate is looked up at every start, so the same action can later run on another node.
    // With no delegate the action is not cancelled: it lasts its full duration and update does
    // nothing.
    delegate_ = dynamic_cast<ActionTweenDelegate*>(target);
    if (!delegate_) {
        logFormat(LogLevel::Warn, kEngineTag, "ActionTween: '%s' takes no tweens (key '%s')",
                  target->getName().c_str(), key_.c_str());
    }
}

void ActionTween::update(float t) {
    if (target_ && delegate_) delegate_->updateTweenAction(lerpExact(from_, to_, t), key_);
}

}  // namespace eng
