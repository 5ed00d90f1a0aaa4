// TQSpriteTile: a sprite whose rectangle repeats its picture.
#include "kit/TQSpriteTile.h"

#include "platform/engine/base/Ref.h"

// Builds a sprite from a file and a rectangle and sets its texture to repeat; tileRect_ keeps the
// rectangle so that applyTexture can give it to a texture applied later.
TQSpriteTile* TQSpriteTile::create(const std::string& file, const eng::Rect& rect) {
    return eng::createWith<TQSpriteTile>([&](TQSpriteTile& s) {
        if (!s.initWithFile(file, rect, true)) return false;
        s.tileRect_ = rect;
        makeRepeating(s.getTexture());
        return true;
    });
}

void TQSpriteTile::applyTexture(eng::Texture2D* texture) {
    // Naming eng::Sprite bypasses the overrides of the kit classes.
    eng::Sprite::initWithTexture(texture, tileRect_);
    makeRepeating(texture);
}

void TQSpriteTile::makeRepeating(eng::Texture2D* texture) {
    texture->setTexParameters({eng::gl::kLinear, eng::gl::kLinear, eng::gl::kRepeat, eng::gl::kRepeat});
}
