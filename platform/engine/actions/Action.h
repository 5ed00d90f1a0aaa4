// The base classes of actions: something that changes a node over time, driven by the action manager.
//
// An action is started on a target with startWithTarget, stepped once per frame with the frame's dt, and
// stopped when done or when removed. Interval actions map elapsed time to a progress in [0, 1] and call
// update(progress); a duration of 0 (or less) completes on the first step with progress 1. Instant actions
// complete on their first step. An action may be started again after it stopped; it then starts from the
// beginning. Untagged actions have tag -1, so tag 0 is an ordinary tag.
#pragma once

#include "platform/engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    virtual Action* clone() const = 0;
    // The opposite action where one exists; null otherwise.
    virtual Action* reverse() const { return nullptr; }
    virtual bool isDone() const { return true; }
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    // Progress in [0, 1]; easing actions may pass values outside it.
    virtual void update(float) {}

    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    Node* getOriginalTarget() const { return originalTarget_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    Node* target_ = nullptr;  // not retained: the action manager keeps the target alive while it runs
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
};

class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    float duration_ = 0;
};

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    ActionInstant* clone() const override = 0;

private:
    bool done_ = false;
};

class ActionInterval : public FiniteTimeAction {
public:
    // Negative or non-finite durations are taken as 0 and logged.
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    float getElapsed() const { return elapsed_; }
    ActionInterval* clone() const override = 0;

protected:
    float elapsed_ = 0;
    bool started_ = false;
};

}  // namespace eng
