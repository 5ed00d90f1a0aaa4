// A kit sprite on a repeating texture: a rectangle larger than the picture shows it tiled.
//
// The picture's texture is switched to linear filtering and repeat wrapping on both axes (for every sprite
// that shows it), and the sprite keeps its rectangle when it is unloaded and loaded again. Repeating a
// picture whose sides are not powers of two depends on the GL driver.
#pragma once

#include <string>

#include "kit/TQSprite.h"

class TQSpriteTile : public TQSprite {
public:
    static TQSpriteTile* create(const std::string& file, const eng::Rect& rect);

protected:
    void applyTexture(eng::Texture2D* texture) override;

private:
    static void makeRepeating(eng::Texture2D* texture);
    eng::Rect tileRect_;
};
