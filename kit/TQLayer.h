// The kit's layer: an engine layer with the touch model, a hit area made of its kit children, content loading
// forwarded to them, and clipping to a rectangle.
//
// Hit area. A layer with kit children is touched only over the union of their world rectangles (invisible kit
// children count, plain children do not); a layer without any is touched over its own content size.
// Subclasses can seed the union with an area of their own (initContentRectInWorldEdge).
//
// Clipping. With a clip area the layer and everything it draws are clipped to that rectangle, taken in the
// layer's own space or its parent's, through the renderer's scissor commands queued at the layer's global z.
// The rectangle follows the transform the layer is drawn with, so a screen capture, which draws a node into a
// picture with its own placement, clips in the picture's space. Clipping layers inside each other clip to the
// overlap of their areas, and to nothing when the areas do not meet.
#pragma once

#include "kit/TQNode.h"
#include "platform/engine/scene/Scene.h"

class TQLayer : public TQNode<eng::Layer> {
public:
    static TQLayer* create();

    int getTQInstanceType() const override { return 2; }

    // Widens the hit area's edges with an area of the layer's own; the plain layer has none.
    virtual void initContentRectInWorldEdge(float& minX, float& minY, float& maxX, float& maxY);
    // Shows the layer and loads every kit child.
    void loadSpriteTexture(bool async) override;
    // Hides the layer and unloads every kit child.
    void unloadSpriteTexture() override;
    eng::Size getContentScaleSize() override;
    eng::Rect getContentRectInWorld() override;
    eng::Rect getContentRectInNode() override;
    virtual eng::Rect getSelfRectInWorld();
    virtual eng::Rect getSelfRectInNode();
    TQBase* clone(bool copyEvents, bool clonePlainChildren) override;
    // Forwarded to every kit child.
    void loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) override;
    void loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) override;

    // Switches clipping on.
    void setClipArea(const eng::Rect& rect, bool inParentSpace = false);
    void setClipEnabled(bool enabled) { clipEnabled_ = enabled; }
    bool isClipAreaEnabled() const { return clipEnabled_; }
    const eng::Rect& getClipArea() const { return clipRect_; }
    bool isClipAreaInParentSpace() const { return clipInParentSpace_; }

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
               bool parentDirty) override;

private:
    bool clipEnabled_ = false;
    eng::Rect clipRect_;
    bool clipInParentSpace_ = false;
};
