// Runs an action on another node than the one it was run on, so a sequence on one node can animate a second
// one at the right moment. The other node is kept alive as long as the action exists.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    bool init(Node* target, FiniteTimeAction* action);
    TargetedAction* clone() const override;
    TargetedAction* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Node* getForcedTarget() const { return forced_.get(); }

private:
    RefPtr<Node> forced_;
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace eng
