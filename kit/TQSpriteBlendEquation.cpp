// TQSpriteBlendEquation: the equation switched around the sprite's visit.
#include "kit/TQSpriteBlendEquation.h"

#include "platform/engine/base/Ref.h"
#include "platform/engine/render/RenderTypes.h"

// Draws a sprite and its children under a chosen blend equation. visit queues one command before
// the sprite's own and one after, and these call the two hooks when the renderer reaches them, so
// the queueing order must stay as it is.
TQSpriteBlendEquation* TQSpriteBlendEquation::create(const std::string& file) {
    return eng::createWith<TQSpriteBlendEquation>(
        [&](TQSpriteBlendEquation& s) { return s.initWithFile(file, true); });
}

TQSpriteBlendEquation* TQSpriteBlendEquation::createWithTexture(eng::Texture2D* texture) {
    return eng::createWith<TQSpriteBlendEquation>(
        [&](TQSpriteBlendEquation& s) { return s.initWithTexture(texture); });
}

void TQSpriteBlendEquation::visit(eng::Renderer& renderer, const eng::AffineTransform& parentTransform,
                                  bool parentDirty) {
    if (!isVisible()) return;
    // Shared by both commands, so the sprite survives being removed between the visit and the
    // drawing. The mode is read when the commands run, so a change made after the visit still
    // counts for that frame.
    eng::RefPtr<TQSpriteBlendEquation> self(this);
    renderer.addCustom(getGlobalZOrder(), [self, &renderer] { self->onBeforeVisitScissor(renderer); });
    TQSprite::visit(renderer, parentTransform, parentDirty);
    renderer.addCustom(getGlobalZOrder(), [self, &renderer] { self->onAfterVisitScissor(renderer); });
}

void TQSpriteBlendEquation::onBeforeVisitScissor(eng::Renderer& renderer) {
    if (mode_ == kBlendSubtract) renderer.setBlendEquation(eng::gl::kFuncSubtract);
    if (mode_ == kBlendReverseSubtract) renderer.setBlendEquation(eng::gl::kFuncReverseSubtract);
}

void TQSpriteBlendEquation::onAfterVisitScissor(eng::Renderer& renderer) {
    // Puts back plain add, not the equation that was in force before the sprite.
    if (mode_ != kBlendAdd) renderer.setBlendEquation(eng::gl::kFuncAdd);
}
