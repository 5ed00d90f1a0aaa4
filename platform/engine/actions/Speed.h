// Runs an action faster or slower: each frame's time is multiplied by the speed before the inner action sees
// it. The speed may be changed while it runs; 0 (or less) holds the inner action where it is.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class Speed : public Action {
public:
    static Speed* create(ActionInterval* action, float speed);
    bool init(ActionInterval* action, float speed);
    Speed* clone() const override;
    Speed* reverse() const override;
    bool isDone() const override { return inner_->isDone(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    float getSpeed() const { return speed_; }
    // A non-finite speed is logged and ignored.
    void setSpeed(float speed);
    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    RefPtr<ActionInterval> inner_;
    float speed_ = 1;
};

}  // namespace eng
