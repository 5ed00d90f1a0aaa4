// A kit sprite that draws itself and its children with another GL blend equation: add (the usual), subtract
// (source minus destination) or reverse subtract (destination minus source).
//
// The equation is changed and restored by two custom render commands queued around the sprite's visit at its
// global z, so it covers exactly the commands the sprite and its children queue in between (children with a
// global z of their own are drawn elsewhere and keep the equation in force there). The add mode changes
// nothing: an equation set by an enclosing node stays in force. After a subtracting mode, add is in force
// again. Both hooks run when the renderer executes the commands; the commands hold a reference to the sprite
// until then.
#pragma once

#include <string>

#include "kit/TQSprite.h"

class TQSpriteBlendEquation : public TQSprite {
public:
    enum BlendMode { kBlendAdd = 0, kBlendSubtract = 1, kBlendReverseSubtract = 2 };

    // Loaded with premultiplied alpha; null when the picture cannot be loaded.
    static TQSpriteBlendEquation* create(const std::string& file);
    static TQSpriteBlendEquation* createWithTexture(eng::Texture2D* texture);

    void setBlendGlFuncAdd() { mode_ = kBlendAdd; }
    void setBlendGlFuncSubtract() { mode_ = kBlendSubtract; }
    void setBlendGlFuncReverseSutract() { mode_ = kBlendReverseSubtract; }
    void setBlendGlFuncReverseSubtract() { mode_ = kBlendReverseSubtract; }

    void visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
               bool parentDirty) override;

    // Run at execution time, before the sprite's commands and after its children's.
    virtual void onBeforeVisitScissor(eng::Renderer& renderer);
    virtual void onAfterVisitScissor(eng::Renderer& renderer);

private:
    BlendMode mode_ = kBlendAdd;
};
