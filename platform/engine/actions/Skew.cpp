// SkewTo and SkewBy: creation, reversal and the skews at each progress.
#include "platform/engine/actions/Skew.h"

#include "platform/engine/actions/Lerp.h"
#include "platform/engine/scene/Node.h"

namespace eng {

SkewTo* SkewTo::create(float duration, float skewX, float skewY) {
    return createInit<SkewTo>(duration, skewX, skewY);
}

bool SkewTo::init(float duration, float skewX, float skewY) {
    endX_ = skewX;
    endY_ = skewY;
    return initWithDuration(duration);
}

SkewTo* SkewTo::clone() const {
    return create(duration_, endX_, endY_);
}

void SkewTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getSkewX();
    fromY_ = target->getSkewY();
    toX_ = endX_;
    toY_ = endY_;
}

void SkewTo::update(float t) {
    if (!target_) return;
    target_->setSkewX(lerpExact(fromX_, toX_, t));
    target_->setSkewY(lerpExact(fromY_, toY_, t));
}

SkewBy* SkewBy::create(float duration, float deltaX, float deltaY) {
    return createInit<SkewBy>(duration, deltaX, deltaY);
}

SkewBy* SkewBy::clone() const {
    return create(duration_, endX_, endY_);
}

SkewBy* SkewBy::reverse() const {
    return create(duration_, -endX_, -endY_);
}

void SkewBy::startWithTarget(Node* target) {
    SkewTo::startWithTarget(target);
    // Here endX_ and endY_ are offsets, so the targets set by the base start are replaced: 5 with
    // an offset of 10 ends at 15.
    toX_ = fromX_ + endX_;
    toY_ = fromY_ + endY_;
}

}  // namespace eng
