// Cubic Bezier paths: the node travels from where it stands through the pull of two control points to an end.
//
// BezierBy takes the control points and end relative to the start; BezierTo takes them as absolute positions
// in the parent's space. The path ends exactly on its end point; movement made by others while it runs is
// added.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/PositionDrift.h"

namespace eng {

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);
    bool init(float duration, const BezierConfig& config);
    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    Vec2 points_[4];  // absolute: start, control 1, control 2, end
    PositionDrift drift_;
};

class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    BezierTo* clone() const override;
    BezierTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
};

}  // namespace eng
