// Skewing over time, in degrees: SkewTo reaches given x and y skews, SkewBy adds to the skews at start.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class SkewTo : public ActionInterval {
public:
    static SkewTo* create(float duration, float skewX, float skewY);
    bool init(float duration, float skewX, float skewY);
    SkewTo* clone() const override;
    SkewTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 0, endY_ = 0;  // as given
    float fromX_ = 0, fromY_ = 0;
    float toX_ = 0, toY_ = 0;
};

class SkewBy : public SkewTo {
public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    SkewBy* clone() const override;
    SkewBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace eng
