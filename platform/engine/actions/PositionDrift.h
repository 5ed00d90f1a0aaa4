// Shared bookkeeping of the actions that move a node along a path (move, jump, Bezier, spline).
//
// Each such action adds to its own path whatever else moved the node since its last step, so two of them in a
// Spawn add up, and a node re-placed while it moves carries on from where it was put. When nothing else moves
// the node the offset stays exactly zero and the action lands exactly on its path's end.
#pragma once

#include "platform/engine/base/Math.h"
#include "platform/engine/scene/Node.h"

namespace eng {

class PositionDrift {
public:
    void start(const Node* target) {
        previous_ = target->getPosition();
        offset_ = {};
    }
    void apply(Node* target, Vec2 pathPoint) {
        offset_ += target->getPosition() - previous_;
        target->setPosition(pathPoint + offset_);
        previous_ = target->getPosition();
    }

private:
    Vec2 previous_;
    Vec2 offset_;
};

}  // namespace eng
