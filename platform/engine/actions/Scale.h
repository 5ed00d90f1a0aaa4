// Scaling over time: ScaleTo reaches given x and y scales, ScaleBy multiplies the scales the node had at
// start.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1, endY_ = 1;    // as given
    float fromX_ = 1, fromY_ = 1;  // for this run
    float toX_ = 1, toY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    // The inverse factors; none when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
};

}  // namespace eng
