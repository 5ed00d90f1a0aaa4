// RotateTo and RotateBy: the short-way difference per axis and the angles at each progress.
#include "platform/engine/actions/Rotate.h"

#include <cmath>

#include "platform/engine/actions/Lerp.h"
#include "platform/engine/scene/Node.h"

namespace eng {

RotateTo* RotateTo::create(float duration, float angle) {
    return createInit<RotateTo>(duration, angle, angle);
}

RotateTo* RotateTo::create(float duration, float angleX, float angleY) {
    return createInit<RotateTo>(duration, angleX, angleY);
}

bool RotateTo::init(float duration, float angleX, float angleY) {
    x_.end = angleX;
    y_.end = angleY;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const {
    return create(duration_, x_.end, y_.end);
}

void RotateTo::Axis::begin(float current) {
    // Keep the path's numbers near the target: a node at 720 starts from 0.
    start = std::fmod(current, 360.0f);
    // The remainder lies strictly between -360 and 360, so one correction is enough. From 350 to
    // 10 it is -340, which becomes 20.
    diff = std::fmod(end - start, 360.0f);
    if (diff > 180) diff -= 360;
    if (diff < -180) diff += 360;
}

float RotateTo::Axis::at(float t) const {
    // Going from 350 to 10, the path ends at 370, so t = 1 returns the requested 10 instead.
    // Progress above 1 stays on the path: 1.1 gives 372.
    return t == 1 ? end : start + diff * t;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Each axis picks its own short way: from 0 to x 90 and y 270, x turns by 90 and y by -90.
    x_.begin(target->getRotationSkewX());
    y_.begin(target->getRotationSkewY());
}

void RotateTo::update(float t) {
    if (!target_) return;
    // A plain rotation stays one, so node kinds that watch setRotation see it.
    if (x_.start == y_.start && x_.diff == y_.diff && x_.end == y_.end) {
        target_->setRotation(x_.at(t));
        return;
    }
    target_->setRotationSkewX(x_.at(t));
    target_->setRotationSkewY(y_.at(t));
}

RotateBy* RotateBy::create(float duration, float delta) {
    return createInit<RotateBy>(duration, delta, delta);
}

RotateBy* RotateBy::create(float duration, float deltaX, float deltaY) {
    return createInit<RotateBy>(duration, deltaX, deltaY);
}

bool RotateBy::init(float duration, float deltaX, float deltaY) {
    deltaX_ = deltaX;
    deltaY_ = deltaY;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const {
    return create(duration_, deltaX_, deltaY_);
}

RotateBy* RotateBy::reverse() const {
    return create(duration_, -deltaX_, -deltaY_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getRotationSkewX();
    startY_ = target->getRotationSkewY();
}

void RotateBy::update(float t) {
    if (!target_) return;
    // The amount is not shortened as in RotateTo, so a delta of 720 makes two full turns.
    float x = lerpExact(startX_, startX_ + deltaX_, t);
    if (startX_ == startY_ && deltaX_ == deltaY_) {
        target_->setRotation(x);
        return;
    }
    target_->setRotationSkewX(x);
    target_->setRotationSkewY(lerpExact(startY_, startY_ + deltaY_, t));
}

}  // namespace eng
