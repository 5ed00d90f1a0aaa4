// Straight moves: MoveBy moves a node by an offset, MoveTo to a point, both over a duration.
//
// Both follow their line from where the node stood when they started and add any movement made by others
// while they run (see PositionDrift), so moves in a Spawn combine. MoveTo ends exactly on its point when
// nothing else moved the node.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/PositionDrift.h"

namespace eng {

class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    bool init(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 from_, to_;
    PositionDrift drift_;
};

class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);
    bool init(float duration, const Vec2& position);
    MoveTo* clone() const override;
    // A move to a fixed point has no opposite.
    MoveTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

}  // namespace eng
