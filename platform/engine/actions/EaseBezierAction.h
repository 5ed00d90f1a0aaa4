// Eases an action by a cubic Bezier polynomial of the progress with four coefficients p0..p3: the eased
// progress is p0(1-t)^3 + 3 p1 t(1-t)^2 + 3 p2 t^2(1-t) + p3 t^3. The default (0, 1/3, 2/3, 1) is linear.
#pragma once

#include "platform/engine/actions/ActionEase.h"

namespace eng {

class EaseBezierAction : public ActionEase {
public:
    static EaseBezierAction* create(ActionInterval* inner);
    static EaseBezierAction* create(ActionInterval* inner, float p0, float p1, float p2, float p3);
    bool init(ActionInterval* inner, float p0, float p1, float p2, float p3);
    void setBezierParameters(float p0, float p1, float p2, float p3);
    EaseBezierAction* clone() const override;
    // The mirrored curve, 1 - f(1 - t), on the reversed inner action.
    EaseBezierAction* reverse() const override;

protected:
    float ease(float t) const override;

private:
    float p_[4] = {0, 1.0f / 3, 2.0f / 3, 1};
};

}  // namespace eng
