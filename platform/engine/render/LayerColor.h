// A layer filled with one colour (the node's colour and opacity), as a single untextured quad over its
// content size. Layers ignore their anchor for positioning, so a colour layer at (0, 0) covers the window by
// default.
//
// Vertex colours are straight alpha and the default blend is (source alpha, one minus source alpha).
// Subclasses give each corner its own colour by overriding cornerColours (LayerGradient).
#pragma once

#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/RenderTypes.h"
#include "platform/engine/scene/Scene.h"

namespace eng {

class LayerColor : public Layer {
public:
    // Transparent black over the window.
    static LayerColor* create();
    static LayerColor* create(const Color4B& colour);
    static LayerColor* create(const Color4B& colour, float width, float height);

    bool init() override;
    bool initWithColor(const Color4B& colour);
    bool initWithColor(const Color4B& colour, float width, float height);

    void changeWidth(float width) { setContentSize({width, getContentSize().height}); }
    void changeHeight(float height) { setContentSize({getContentSize().width, height}); }
    void changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw(Renderer& renderer, const AffineTransform& transform) override;

protected:
    // Corner colours in the order bottom-left, bottom-right, top-left, top-right.
    virtual void cornerColours(Color4B out[4]) const;

private:
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
    ProgramSelection program_;
};

}  // namespace eng
