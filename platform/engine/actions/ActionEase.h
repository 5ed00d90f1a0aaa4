// The base of easing actions: wraps an interval action and feeds it its progress through a curve.
//
// The wrapper takes the inner action's duration (read again when it starts) and passes the eased progress to
// the inner action's update, so any interval action can be eased, composites included. Curves that overshoot
// hand the inner action progress values outside [0, 1].
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    ActionInterval* getInnerAction() const { return inner_.get(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    // A null inner action is logged and fails the initialisation.
    bool initWithAction(ActionInterval* inner);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

}  // namespace eng
