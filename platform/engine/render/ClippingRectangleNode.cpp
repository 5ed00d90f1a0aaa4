// ClippingRectangleNode: creation and the visit that pushes and pops the scissor around the children.
#include "platform/engine/render/ClippingRectangleNode.h"

#include "platform/engine/render/Renderer.h"

namespace eng {

// Clips a node's subtree by putting a scissor push and pop around the ordinary visit.
ClippingRectangleNode* ClippingRectangleNode::create() {
    return createInit<ClippingRectangleNode>();
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    ClippingRectangleNode* node = create();
    node->setClippingRegion(clippingRegion);
    return node;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentTransform,
                                  bool parentDirty) {
    if (!isVisible()) return;
    if (!enabled_) {
        Node::visit(renderer, parentTransform, parentDirty);
        return;
    }
    // World space is needed only for the scissor; the base visit gets the parent's transform, as
    // on the unclipped path.
    AffineTransform world = parentTransform.after(getNodeToParentTransform());
    renderer.pushScissor(getGlobalZOrder(), world.applyToRect(region_));
    Node::visit(renderer, parentTransform, parentDirty);
    // Has to match the push above; the early returns come before both, so neither is queued alone.
    renderer.popScissor(getGlobalZOrder());
}

}  // namespace eng
