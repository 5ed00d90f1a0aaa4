// Tweens a named value on a node that implements ActionTweenDelegate: every update hands the delegate the
// value between `from` and `to` under the key, so a node can animate a property no other action knows. A node
// that is no delegate is logged and left alone.
#pragma once

#include <string>

#include "platform/engine/actions/Action.h"

namespace eng {

class ActionTweenDelegate;

class ActionTween : public ActionInterval {
public:
    static ActionTween* create(float duration, const std::string& key, float from, float to);
    bool init(float duration, const std::string& key, float from, float to);
    ActionTween* clone() const override;
    ActionTween* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    std::string key_;
    float from_ = 0, to_ = 0;
    ActionTweenDelegate* delegate_ = nullptr;
};

}  // namespace eng
