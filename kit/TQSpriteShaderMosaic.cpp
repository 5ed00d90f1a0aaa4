// TQSpriteShaderMosaic: the block size and the texture size in pixels.
#include "kit/TQSpriteShaderMosaic.h"

void TQSpriteShaderMosaic::onDrawBindParameters(eng::UniformSet& uniforms) {
    const eng::Texture2D* texture = getTexture();
    float w = texture ? float(texture->getPixelsWide()) : 1,
          h = texture ? float(texture->getPixelsHigh()) : 1;
    uniforms.setVec2("resolution", {w, h});
    uniforms.setFloat("mosaic", size_);
}
