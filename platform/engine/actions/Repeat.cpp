// Repeat and RepeatForever: splitting time into passes, restarting the inner action and the guards for stops
// made from inside it.
#include "platform/engine/actions/Repeat.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/actions/ReverseInterval.h"
#include "platform/engine/base/Log.h"

namespace eng {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createInit<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        logWrite(LogLevel::Warn, kEngineTag, "Repeat: no action");
        return false;
    }
    inner_ = action;
    times_ = times;
    layout();
    return true;
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = inner_->reverse();
    return r ? create(r, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    // A restart in mid-pass first closes the open pass, before the flag that records it is
    // cleared.
    if (innerStarted_) inner_->stop();
    ActionInterval::startWithTarget(target);
    layout();
    ++run_;
    passes_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    ++run_;
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (!target_ || times_ == 0) return;
    // A callback in the inner action may drop the last other reference to this object, and run_ is
    // still read afterwards.
    RefPtr<Repeat> keep(this);
    const unsigned run = run_;
    auto interrupted = [&] { return run_ != run; };
    double slots = double(t) * double(times_);  // progress counted in passes
    if (!(slots >= 0)) slots = 0;
    // Past 1 (an overshooting ease) the last pass takes the overshoot.
    unsigned reached = t > 1 ? times_ - 1 : (t == 1 || slots >= double(times_)) ? times_ : unsigned(slots);

    while (passes_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
            if (interrupted()) return;
        }
        if (passes_ >= reached) {
            inner_->update(float(slots - double(passes_)));
            return;
        }
        inner_->update(1);
        if (interrupted()) return;
        // The pass is closed and counted before the inner stop, so a callback that stops this
        // action from there does not stop the inner one twice.
        innerStarted_ = false;
        ++passes_;
        inner_->stop();
        if (interrupted()) return;
    }
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    return createInit<RepeatForever>(action);
}

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        logWrite(LogLevel::Warn, kEngineTag, "RepeatForever: no action");
        return false;
    }
    inner_ = action;
    return true;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* r = reverseInterval(*inner_);
    return r ? create(r) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    ++run_;
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    ++run_;
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    RefPtr<RepeatForever> keep(this);
    const unsigned run = run_;
    auto interrupted = [&] { return run_ != run; };
    inner_->step(dt);
    if (interrupted() || !inner_->isDone()) return;
    float duration = inner_->getDuration();
    // Whole passes missed in a long frame are dropped. With a duration of 0.5 and 1.7 elapsed, 1.2
    // is left over and 0.2 is carried. It is worked out before the inner action is stopped and
    // restarted.
    float carry = duration > 0 ? std::fmod(inner_->getElapsed() - duration, duration) : 0;
    inner_->stop();
    if (interrupted()) return;
    inner_->startWithTarget(target_);
    if (interrupted()) return;
    if (carry > 0) inner_->step(carry);
}

}  // namespace eng
