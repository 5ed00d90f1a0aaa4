// Sequence: the children's time shares, and handing each child its updates in order while guarding against
// children that interrupt the run.
#include "platform/engine/actions/Sequence.h"

#include <algorithm>

#include "platform/engine/base/Log.h"

namespace eng {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createInit<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) {
        if (action) {
            actions_.emplace_back(action);
        } else {
            logWrite(LogLevel::Warn, kEngineTag, "Sequence: a null action is left out");
        }
    }
    layout();
    return true;
}

void Sequence::layout() {
    ends_.clear();
    lastTimed_ = actions_.size();
    float end = 0;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // Negative durations count as 0. Lengths 1, 0 and 2 give the ends 1, 1 and 3, with
        // lastTimed_ at 2.
        float length = std::max(actions_[i]->getDuration(), 0.0f);
        if (length > 0) lastTimed_ = i;
        end += length;
        ends_.push_back(end);
    }
    duration_ = end;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_)
        copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (!r) return nullptr;
        reversed.push_back(r);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    ActionInterval::startWithTarget(target);
    layout();
    ++run_;
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    ++run_;
    if (currentStarted_ && current_ < actions_.size()) {
        currentStarted_ = false;
        actions_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    if (!target_) return;
    RefPtr<Sequence> keep(this);  // a child's callback may drop every other reference to this sequence
    const unsigned run = run_;
    auto interrupted = [&] { return run_ != run; };
    const float time = t * duration_;
    const bool finishing = t >= 1;

    // An easing curve that swings back can return to an earlier child: that child runs again from its start.
    if (!finishing && current_ > 0 && time < startOf(current_)) {
        if (currentStarted_ && current_ < actions_.size()) {
            currentStarted_ = false;
            actions_[current_]->stop();
            if (interrupted()) return;
        }
        // The search starts over and skips children that end at or before the time, including
        // zero-length ones there.
        current_ = 0;
        while (current_ + 1 < actions_.size() && ends_[current_] <= time)
            ++current_;
    }

    while (current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            child->startWithTarget(target_);
            if (interrupted()) return;
        }
        const float start = startOf(current_), end = ends_[current_];
        // Past 1 (an overshooting ease) the last timed child takes the overshoot; what follows it waits
        // for 1.
        const bool overshoot = t > 1 && current_ == lastTimed_;
        // The end > start test sends zero-length children to the final update and avoids a
        // division by zero. With ends 1, 1 and 3, t = 0.5 is 1.5 seconds: the first two children
        // finish and the third gets 0.25. At t = 1.1 it gets 1.15.
        if (overshoot || (!finishing && time < end && end > start)) {
            child->update((time - start) / (end - start));
            return;
        }
        child->update(1);
        if (interrupted()) return;
        // The bookkeeping moves on before the child is stopped, so a callback that stops or
        // restarts the sequence from there does not stop this child again.
        currentStarted_ = false;
        ++current_;
        child->stop();
        if (interrupted()) return;
    }
}

}  // namespace eng
