// A node that clips its children (and its own drawing) to a rectangle by the scissor test.
//
// The clipping region is in the node's own space; at each visit it is taken into world space and the scissor
// box is the bounding box of the result, so rotation widens the box rather than turning it. Clipping nodes
// nest: the inner box is intersected with the outer one. The push and pop are queued at the node's global z.
#pragma once

#include "platform/engine/scene/Node.h"

namespace eng {

class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { region_ = region; }
    const Rect& getClippingRegion() const { return region_; }
    void setClippingEnabled(bool enabled) { enabled_ = enabled; }
    bool isClippingEnabled() const { return enabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

private:
    Rect region_;
    bool enabled_ = true;
};

}  // namespace eng
