// Spline paths through a list of points: cardinal splines with a tension, and Catmull-Rom splines (tension
// 0.5).
//
// The To forms pass through the points as given (the node first goes to the first point); the By forms take
// the points relative to where the node stood when they started. Each segment takes an equal share of the
// duration. Tension 0 gives the roundest curve, 1 straight lines. The path ends exactly on the last point; an
// empty list leaves the node alone. Movement made by others while one runs is added, as for moves.
#pragma once

#include <vector>

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/PositionDrift.h"

namespace eng {

class CardinalSplineTo : public ActionInterval {
public:
    static CardinalSplineTo* create(float duration, const std::vector<Vec2>& points, float tension);
    bool init(float duration, const std::vector<Vec2>& points, float tension);
    CardinalSplineTo* clone() const override;
    CardinalSplineTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    const std::vector<Vec2>& getPoints() const { return points_; }
    float getTension() const { return tension_; }

protected:
    std::vector<Vec2> points_;
    std::vector<Vec2> path_;  // the points in the parent's space for this run
    float tension_ = 0;
    PositionDrift drift_;
};

class CardinalSplineBy : public CardinalSplineTo {
public:
    static CardinalSplineBy* create(float duration, const std::vector<Vec2>& points, float tension);
    CardinalSplineBy* clone() const override;
    CardinalSplineBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    // The offsets that retrace this path backwards from its end.
    std::vector<Vec2> reversedOffsets() const;
};

class CatmullRomTo : public CardinalSplineTo {
public:
    static CatmullRomTo* create(float duration, const std::vector<Vec2>& points);
    CatmullRomTo* clone() const override;
    CatmullRomTo* reverse() const override;
};

class CatmullRomBy : public CardinalSplineBy {
public:
    static CatmullRomBy* create(float duration, const std::vector<Vec2>& points);
    CatmullRomBy* clone() const override;
    CatmullRomBy* reverse() const override;
};

}  // namespace eng
