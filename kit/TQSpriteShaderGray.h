// A kit sprite shown in gray: the gray program that every kit node's gray switch uses, and a sprite that
// starts with the switch on for itself and its children.
#pragma once

#include <string>

#include "kit/TQShaderCache.h"
#include "kit/TQShaderSources.h"
#include "kit/TQSprite.h"

class TQSpriteShaderGray : public TQSprite {
public:
    // Built on first use.
    static const TQShaderProgram* getShader() {
        return TQShaderCache::addShader("gray", tq::shaders::gray());
    }

    // Created gray (onInit called); null when the picture cannot be loaded.
    static TQSpriteShaderGray* create(const std::string& file);
    static TQSpriteShaderGray* createWithTexture(eng::Texture2D* texture);

    // Switches gray on for the sprite and its children.
    virtual void onInit() { setGrayEnabled(true, true); }
};
