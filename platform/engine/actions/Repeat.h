// Repetition: Repeat runs an action a given number of times, RepeatForever until it is stopped.
//
// Repeat(n) divides its time into n equal passes; each pass ends with the inner action's final update and a
// stop, and the next pass starts it afresh from the node's state, so Repeat(RotateBy(90), 4) turns a full
// circle and the last pass ends on its end value. A zero-length inner action runs all n passes in one update.
// An overshooting ease drives the last pass beyond its end.
//
// RepeatForever restarts its inner action whenever it ends, carrying the time left over into the new pass. It
// starts at most one new pass per frame: an inner action of zero (or tiny) length runs once per frame instead
// of spinning without end. Either may be stopped, or have its node removed, from inside the inner action.
#pragma once

#include <algorithm>

#include "platform/engine/actions/Action.h"

namespace eng {

class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    unsigned getTimes() const { return times_; }

private:
    void layout() { duration_ = std::max(inner_->getDuration(), 0.0f) * float(times_); }

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned passes_ = 0;  // passes completed in this run
    bool innerStarted_ = false;
    unsigned run_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    bool init(ActionInterval* action);
    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    unsigned run_ = 0;
};

}  // namespace eng
