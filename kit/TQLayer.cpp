// TQLayer: hit area, forwarding to kit children, clipping and cloning.
#include "kit/TQLayer.h"

#include <algorithm>

namespace {

// Treats a layer and its kit children as one unit for hit area, textures, clipping and cloning.
// The hit area is the union of the children's world rectangles, with the layer's own rectangle as
// the fallback. Texture calls are passed on to the kit children and plain nodes are skipped.
// Clipping wraps the normal visit in a scissor pair. This constant is the starting edge of the
// union and also the sign that nothing has widened it.
constexpr float kNoEdge = 99999;

template <class Fn>
void forKitChildren(eng::Node* node, Fn fn) {
    for (eng::Node* child : node->getChildren()) {
        if (TQBase* kit = TQBase::convertToTQBase(child)) fn(kit);
    }
}

}  // namespace

TQLayer* TQLayer::create() {
    return eng::createInit<TQLayer>();
}

// ---- hit area
// ---------------------------------------------------------------------------------------------------

void TQLayer::initContentRectInWorldEdge(float&, float&, float&, float&) {}

// The edges start inside out, so the first child's rectangle replaces them. Children covering (0,
// 0) to (10, 10) and (20, 5) to (30, 15) give an area 30 wide and 15 high.
eng::Rect TQLayer::getContentRectInWorld() {
    if (getChildrenCount() == 0) return getSelfRectInWorld();
    float minX = kNoEdge, minY = kNoEdge, maxX = -kNoEdge, maxY = -kNoEdge;
    initContentRectInWorldEdge(minX, minY, maxX, maxY);
    forKitChildren(this, [&](TQBase* kit) {
        eng::Rect r = kit->getContentRectInWorld();
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    });
    // An untouched edge means that there are children but no kit child among them. The exact
    // comparison works because the value was never computed with.
    if (minX == kNoEdge) return getSelfRectInWorld();
    return {minX, minY, maxX - minX, maxY - minY};
}

eng::Rect TQLayer::getContentRectInNode() {
    return getWorldToNodeTransform().applyToRect(getContentRectInWorld());
}

eng::Size TQLayer::getContentScaleSize() {
    return getContentRectInWorld().size;
}

eng::Rect TQLayer::getSelfRectInNode() {
    return {0, 0, getContentSize().width, getContentSize().height};
}

eng::Rect TQLayer::getSelfRectInWorld() {
    return getNodeToWorldTransform().applyToRect(getSelfRectInNode());
}

// ---- forwarding to kit children
// ---------------------------------------------------------------------------------

void TQLayer::loadSpriteTexture(bool async) {
    setVisible(true);
    forKitChildren(this, [&](TQBase* kit) { kit->loadSpriteTexture(async); });
}

void TQLayer::unloadSpriteTexture() {
    setVisible(false);
    forKitChildren(this, [](TQBase* kit) { kit->unloadSpriteTexture(); });
}

void TQLayer::loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) {
    forKitChildren(this, [&](TQBase* kit) { kit->loadSpriteTextureAddSuffix(suffix, extra, async); });
}

void TQLayer::loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) {
    forKitChildren(this, [&](TQBase* kit) { kit->loadSpriteTextureRemoveSuffix(suffix, async); });
}

// ---- clipping
// ---------------------------------------------------------------------------------------------------

void TQLayer::setClipArea(const eng::Rect& rect, bool inParentSpace) {
    clipRect_ = rect;
    clipInParentSpace_ = inParentSpace;
    clipEnabled_ = true;
}

void TQLayer::visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform, bool parentDirty) {
    // A hidden layer also takes the plain path, so no scissor is pushed for it.
    if (!clipEnabled_ || !isVisible()) {
        TQNode::visit(renderer, parentTransform, parentDirty);
        return;
    }
    eng::AffineTransform space =
        clipInParentSpace_ ? parentTransform : parentTransform.after(getNodeToParentTransform());
    // Read once, so the push and the pop get the same value even if the order changes during the
    // visit.
    float z = getGlobalZOrder();
    renderer.pushScissor(z, space.applyToRect(clipRect_));
    TQNode::visit(renderer, parentTransform, parentDirty);
    renderer.popScissor(z);
}

// ---- cloning
// ----------------------------------------------------------------------------------------------------

TQBase* TQLayer::clone(bool copyEvents, bool clonePlainChildren) {
    // create() is the static one of this class, so a subclass that does not override clone() is
    // copied as a plain layer.
    TQLayer* copy = create();
    copy->setContentSize(getContentSize());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyEvents);
    copy->clipEnabled_ = clipEnabled_;
    copy->clipRect_ = clipRect_;
    copy->clipInParentSpace_ = clipInParentSpace_;
    // Protected children are copied in a step of their own, apart from the ordinary ones below.
    cloneProtectedChildrenTo(*copy, copyEvents, clonePlainChildren);
    cloneSubNodes(this, copy, copyEvents, clonePlainChildren);
    return copy;
}
