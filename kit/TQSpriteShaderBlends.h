// The shader sprites that blend their picture with a mask texture (set with setMaskTexture): the HSL blends
// (hue, saturation, luminosity, color), which leave the picture alone where it or the mask is transparent,
// and the per-component blends (multiply, screen, overlay). Colours are taken premultiplied, as textures hold
// them.
#pragma once

#include "kit/TQShaderSources.h"
#include "kit/TQSpriteShader.h"

// Hue from the mask; saturation and lightness from the picture.
class TQSpriteShaderHue : public TQSpriteShader {
public:
    const char* getShaderFrag() const override { return tq::shaders::hue(); }
    const char* getShaderName() const override { return "hue"; }
};

// Saturation from the mask; hue and lightness from the picture.
class TQSpriteShaderSaturation : public TQSpriteShader {
public:
    const char* getShaderFrag() const override { return tq::shaders::saturation(); }
    const char* getShaderName() const override { return "saturation"; }
};

// Lightness from the mask; hue and saturation from the picture.
class TQSpriteShaderLuminosity : public TQSpriteShader {
public:
    const char* getShaderFrag() const override { return tq::shaders::luminosity(); }
    const char* getShaderName() const override { return "luminosity"; }
};

// Hue and saturation from the mask; lightness from the picture.
class TQSpriteShaderColor : public TQSpriteShader {
public:
    const char* getShaderFrag() const override { return tq::shaders::color(); }
    const char* getShaderName() const override { return "color"; }
};

// Picture times mask, alpha included.
class TQSpriteShaderMultiply : public TQSpriteShader {
public:
    const char* getShaderFrag() const override { return tq::shaders::multiply(); }
    const char* getShaderName() const override { return "multiply"; }
};

// 1 - (1 - picture)(1 - mask) per colour component; the picture's alpha.
class TQSpriteShaderScreen : public TQSpriteShader {
public:
    const char* getShaderFrag() const override { return tq::shaders::screen(); }
    const char* getShaderName() const override { return "screen"; }
};

// Multiply where the picture is dark (below one half), screen where it is light; the picture's alpha.
class TQSpriteShaderOverlay : public TQSpriteShader {
public:
    const char* getShaderFrag() const override { return tq::shaders::overlay(); }
    const char* getShaderName() const override { return "overlay"; }
};
