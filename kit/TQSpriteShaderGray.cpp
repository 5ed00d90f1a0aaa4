// TQSpriteShaderGray: creation in gray.
#include "kit/TQSpriteShaderGray.h"

#include "platform/engine/base/Ref.h"

namespace {

// Loads a sprite from a file or a texture, then turns it gray through onInit; when loading fails,
// the null sprite skips that step and goes back to the caller as null.
TQSpriteShaderGray* grayed(TQSpriteShaderGray* sprite) {
    if (sprite) sprite->onInit();
    return sprite;
}

}  // namespace

TQSpriteShaderGray* TQSpriteShaderGray::create(const std::string& file) {
    return grayed(eng::createWith<TQSpriteShaderGray>(
        [&](TQSpriteShaderGray& s) { return s.initWithFile(file, true); }));
}

TQSpriteShaderGray* TQSpriteShaderGray::createWithTexture(eng::Texture2D* texture) {
    return grayed(eng::createWith<TQSpriteShaderGray>(
        [&](TQSpriteShaderGray& s) { return s.initWithTexture(texture); }));
}
