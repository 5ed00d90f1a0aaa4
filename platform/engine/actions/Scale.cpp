// ScaleTo and ScaleBy: creation, reversal and the scales at each progress.
#include "platform/engine/actions/Scale.h"

#include "platform/engine/actions/Lerp.h"
#include "platform/engine/scene/Node.h"

namespace eng {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createInit<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createInit<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const {
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    fromX_ = target->getScaleX();
    fromY_ = target->getScaleY();
    toX_ = endX_;
    toY_ = endY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(lerpExact(fromX_, toX_, t));
    target_->setScaleY(lerpExact(fromY_, toY_, t));
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return createInit<ScaleBy>(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createInit<ScaleBy>(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const {
    return create(duration_, endX_, endY_);
}

ScaleBy* ScaleBy::reverse() const {
    if (endX_ == 0 || endY_ == 0) return nullptr;
    return create(duration_, 1 / endX_, 1 / endY_);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Here endX_ and endY_ are factors, so the targets set by the base start are replaced. From a
    // scale of 1.5, a factor of 2 ends at 3, and a second run goes on to 6.
    toX_ = fromX_ * endX_;
    toY_ = fromY_ * endY_;
}

}  // namespace eng
