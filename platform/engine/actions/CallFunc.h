// Instant actions that call a function: CallFunc with no arguments, CallFuncN with the node it runs on.
//
// The function may stop this action, stop every action of the node, remove the node (with or without cleanup)
// or move it to another parent; the action stays alive until the call returns.
#pragma once

#include <functional>

#include "platform/engine/actions/Action.h"

namespace eng {

class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void()> function_;
};

class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }
    void update(float t) override;

private:
    std::function<void(Node*)> function_;
};

}  // namespace eng
