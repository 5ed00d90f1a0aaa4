// EaseBezierAction: the four coefficients and the eased progress.
#include "platform/engine/actions/EaseBezierAction.h"

#include "platform/engine/actions/ReverseInterval.h"
#include "platform/engine/actions/TweenFunctions.h"

namespace eng {

EaseBezierAction* EaseBezierAction::create(ActionInterval* inner) {
    return createInit<EaseBezierAction>(inner, 0.0f, 1.0f / 3, 2.0f / 3, 1.0f);
}

EaseBezierAction* EaseBezierAction::create(ActionInterval* inner, float p0, float p1, float p2, float p3) {
    return createInit<EaseBezierAction>(inner, p0, p1, p2, p3);
}

bool EaseBezierAction::init(ActionInterval* inner, float p0, float p1, float p2, float p3) {
    setBezierParameters(p0, p1, p2, p3);
    return initWithAction(inner);
}

void EaseBezierAction::setBezierParameters(float p0, float p1, float p2, float p3) {
    p_[0] = p0;
    p_[1] = p1;
    p_[2] = p2;
    p_[3] = p3;
}

EaseBezierAction* EaseBezierAction::clone() const {
    return create(inner_->clone(), p_[0], p_[1], p_[2], p_[3]);
}

EaseBezierAction* EaseBezierAction::reverse() const {
    ActionInterval* r = reverseInterval(*inner_);
    // Mirroring flips the order and takes each value from 1: (0, 0.1, 0.4, 1) becomes (0, 0.6,
    // 0.9, 1). An inner action without a reverse gives null here too.
    return r ? create(r, 1 - p_[3], 1 - p_[2], 1 - p_[1], 1 - p_[0]) : nullptr;
}

float EaseBezierAction::ease(float t) const {
    return tweenfunc::bezier(p_[0], p_[1], p_[2], p_[3], t);
}

}  // namespace eng
