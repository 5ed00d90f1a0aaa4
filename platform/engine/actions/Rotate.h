// Rotation over time, in degrees clockwise, on the rotation skews x and y (equal for a plain rotation).
//
// RotateTo turns the short way round: the difference to the target is brought into [-180, 180], and a
// difference of exactly 180 or -180 keeps its sign (from 0 to 180 turns clockwise, from 180 to 0
// anticlockwise). It ends exactly on the angle asked for, even when the short way passes 360 (from 350 to 10
// it turns through 360 and then reads 10). RotateBy adds an angle to where the node stood.
#pragma once

#include "platform/engine/actions/Action.h"

namespace eng {

class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    static RotateTo* create(float duration, float angleX, float angleY);
    bool init(float duration, float angleX, float angleY);
    RotateTo* clone() const override;
    RotateTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    struct Axis {
        float end = 0;
        float start = 0, diff = 0;
        void begin(float current);
        float at(float t) const;
    };
    Axis x_, y_;
};

class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float delta);
    static RotateBy* create(float duration, float deltaX, float deltaY);
    bool init(float duration, float deltaX, float deltaY);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float deltaX_ = 0, deltaY_ = 0;
    float startX_ = 0, startY_ = 0;
};

}  // namespace eng
