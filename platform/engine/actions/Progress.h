// Progress over time on a node that implements ProgressTarget, such as a progress timer: ProgressFromTo runs
// the percentage between two values, ProgressTo from the current percentage to a value. A node that shows no
// progress is logged and left alone.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class ProgressTarget;

class ProgressFromTo : public ActionInterval {
public:
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);
    bool init(float duration, float fromPercentage, float toPercentage);
    ProgressFromTo* clone() const override;
    ProgressFromTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float from_ = 0, to_ = 0;
    ProgressTarget* progress_ = nullptr;
};

class ProgressTo : public ProgressFromTo {
public:
    static ProgressTo* create(float duration, float percentage);
    ProgressTo* clone() const override;
    ProgressTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
};

}  // namespace eng
