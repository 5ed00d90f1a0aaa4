// TQSpriteShader: program set-up at initialisation and uniforms at each draw.
#include "kit/TQSpriteShader.h"

namespace {
// Fetches the subclass's program when a texture is set up and refills the uniform set at each
// draw.
constexpr const char* kMaskUniform = "u_mask";
}

bool TQSpriteShader::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) {
    if (!TQSpriteBlendEquation::initWithTexture(texture, rect, rotated)) return false;
    program_ = addShader(getShaderName(), getShaderFrag());
    // Without a program the sprite keeps its current program name, and onDraw skips the mask.
    if (program_) setProgramName(program_->name);
    setUniforms(eng::UniformSet::create());
    // Called last, so the subclass finds the program and uniform set in place.
    onInitShaderEnded();
    return true;
}

void TQSpriteShader::onDraw() {
    eng::UniformSet* uniforms = getUniforms();
    if (!uniforms) return;
    if (program_ && program_->hasUniform(kMaskUniform)) {
        uniforms->setTexture(kMaskUniform, mask_ ? mask_.get() : getTexture());
    }
    onDrawBindParameters(*uniforms);
}

void TQSpriteShader::draw(eng::Renderer& renderer, const eng::AffineTransform& transform) {
    onDraw();
    TQSpriteBlendEquation::draw(renderer, transform);
}
