// Spawn: stretching children to the longest, ending the short ones on time, and the guard for interrupted
// runs.
#include "platform/engine/actions/Spawn.h"

#include <algorithm>

#include "platform/engine/actions/DelayTime.h"
#include "platform/engine/actions/Sequence.h"
#include "platform/engine/base/Log.h"

namespace eng {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return createInit<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) {
        if (action) {
            actions_.emplace_back(action);
        } else {
            logWrite(LogLevel::Warn, kEngineTag, "Spawn: a null action is left out");
        }
    }
    layout();
    return true;
}

void Spawn::layout() {
    duration_ = 0;
    for (const auto& action : actions_)
        duration_ = std::max(duration_, action->getDuration());
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_)
        copies.push_back(action->clone());
    return create(copies);
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const auto& action : actions_) {
        FiniteTimeAction* r = action->reverse();
        if (!r) return nullptr;
        // Children of length 1 and 3 reverse to a delay of 2 followed by the first, beside the
        // second as it is.
        float lead = duration_ - action->getDuration();
        reversed.push_back(lead > 0 ? Sequence::create(DelayTime::create(lead), r) : r);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    layout();
    ++run_;
    finished_.assign(actions_.size(), 0);
    for (const auto& action : actions_)
        action->startWithTarget(target);
}

void Spawn::stop() {
    ++run_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Before the first start finished_ is empty, so no child is stopped. The flag is set
        // before the call so that a nested stop skips this child.
        if (i < finished_.size() && !finished_[i]) {
            finished_[i] = 1;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    if (!target_) return;
    // A child may drop the last reference to this spawn, so keep holds it until the update
    // returns.
    RefPtr<Spawn> keep(this);
    const unsigned run = run_;
    const float time = t * duration_;
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* child = actions_[i].get();
        float length = child->getDuration();
        if (length >= duration_) {
            child->update(t);
            if (run_ != run) return;
            continue;
        }
        // With a spawn of 2 and a child of 0.5, t = 0.5 gives time 1 and local 2, so the child
        // ends now.
        float local = length > 0 ? time / length : 1;
        if (local < 1) {
            child->update(local);
            if (run_ != run) return;
            continue;
        }
        child->update(1);
        if (run_ != run) return;
        finished_[i] = 1;
        child->stop();
        if (run_ != run) return;
    }
}

}  // namespace eng
