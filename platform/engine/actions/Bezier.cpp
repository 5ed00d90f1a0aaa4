// BezierBy and BezierTo: the cubic path and the drift added by other movements.
#include "platform/engine/actions/Bezier.h"

#include "platform/engine/actions/TweenFunctions.h"

namespace eng {

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    return createInit<BezierBy>(duration, config);
}

bool BezierBy::init(float duration, const BezierConfig& config) {
    config_ = config;
    return initWithDuration(duration);
}

BezierBy* BezierBy::clone() const {
    return create(duration_, config_);
}

BezierBy* BezierBy::reverse() const {
    // Back along the same curve: from the end, through the controls in the other order, to the start.
    const BezierConfig& c = config_;
    return create(duration_,
                  {c.controlPoint2 - c.endPosition, c.controlPoint1 - c.endPosition, -c.endPosition});
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    Vec2 start = target->getPosition();
    points_[0] = start;
    points_[1] = start + config_.controlPoint1;
    points_[2] = start + config_.controlPoint2;
    points_[3] = start + config_.endPosition;
    drift_.start(target);
}

void BezierBy::update(float t) {
    if (!target_) return;
    const Vec2* p = points_;
    // The polynomial's weights are exactly (0, 0, 0, 1) at t = 1, so the curve lands on the end point.
    float x = tweenfunc::bezier(p[0].x, p[1].x, p[2].x, p[3].x, t);
    float y = tweenfunc::bezier(p[0].y, p[1].y, p[2].y, p[3].y, t);
    drift_.apply(target_, {x, y});
}

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return createInit<BezierTo>(duration, config);
}

BezierTo* BezierTo::clone() const {
    return create(duration_, config_);
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    points_[1] = config_.controlPoint1;
    points_[2] = config_.controlPoint2;
    points_[3] = config_.endPosition;
}

}  // namespace eng
