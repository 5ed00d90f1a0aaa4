// TQSpriteShaderColorHSL: the recolouring values handed to its program.
#include "kit/TQSpriteShaderColorHSL.h"

// Scales the mask colour's bytes to 0 to 1, so 51 becomes 0.2, and hands it over with both factors
// at each draw.
void TQSpriteShaderColorHSL::setMaskColor(const eng::Color3B& colour) {
    mask_[0] = float(colour.r) / 255.0f;
    mask_[1] = float(colour.g) / 255.0f;
    mask_[2] = float(colour.b) / 255.0f;
}

void TQSpriteShaderColorHSL::onDrawBindParameters(eng::UniformSet& uniforms) {
    uniforms.setFloat("s_scale", saturationScale_);
    uniforms.setFloat("l_scale", luminosityScale_);
    uniforms.setVec3("c_mask", mask_[0], mask_[1], mask_[2]);
}
