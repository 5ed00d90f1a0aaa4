// TQSpriteShaderBlur and TQSpriteShaderBlurQuick: the blur's parameters and the texel size.
#include "kit/TQSpriteShaderBlur.h"

#include <algorithm>

namespace {

// One texel in texture coordinates.
eng::Vec2 texelSize(const eng::Texture2D* texture) {
    // A missing or empty texture gives 1 instead of a division by zero; a 256 x 128 picture gives
    // 1/256 and 1/128.
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) return {1, 1};
    return {1.0f / float(texture->getPixelsWide()), 1.0f / float(texture->getPixelsHigh())};
}

}  // namespace

void TQSpriteShaderBlur::setBlurRadius(float radius) {
    if (radius > 0) radius_ = radius;
}

void TQSpriteShaderBlur::setBlurSampleNum(float samples) {
    // Exactly 1 is refused as well, and the previous count stays.
    if (samples > 1) samples_ = samples;
}

void TQSpriteShaderBlur::onInitShaderEnded() {
    radius_ = 5;
    samples_ = 3;
}

void TQSpriteShaderBlur::onDrawBindParameters(eng::UniformSet& uniforms) {
    uniforms.setVec2("resolution", texelSize(getTexture()));
    uniforms.setFloat("blurRadius", radius_);
    // Radius 5 with 3 samples gives a step of about 1.67. The cap applies only here, so
    // getBlurSampleNum still returns the count that was set.
    uniforms.setFloat("sampleStep", radius_ / std::min(samples_, float(tq::shaders::kBlurMaxSamples)));
}

void TQSpriteShaderBlurQuick::onDrawBindParameters(eng::UniformSet& uniforms) {
    uniforms.setVec2("resolution", texelSize(getTexture()));
}
