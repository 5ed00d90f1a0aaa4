// Jumps: the node travels a line while hopping `jumps` parabolic arcs of the given height above it.
//
// JumpBy travels an offset, JumpTo to a point. Every arc returns to the line, so at the end the node stands
// exactly on the line's end (JumpTo: on its point). Movement made by others while they run is added, as for
// moves.
#pragma once

#include "platform/engine/actions/Action.h"
#include "platform/engine/actions/PositionDrift.h"

namespace eng {

class JumpBy : public ActionInterval {
public:
    // A negative jump count is taken as 0 (a plain move) and logged.
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    bool init(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    bool initJump(float duration, float height, int jumps);

    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 from_, to_;
    PositionDrift drift_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    bool init(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    JumpTo* reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

}  // namespace eng
