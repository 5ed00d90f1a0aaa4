// Plays an action backwards in time: its progress runs from 1 down to 0.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class ReverseTime : public ActionInterval {
public:
    static ReverseTime* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);
    ReverseTime* clone() const override;
    // Forwards again: a copy of the inner action.
    FiniteTimeAction* reverse() const override { return inner_->clone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace eng
