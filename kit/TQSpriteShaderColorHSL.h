// A shader sprite that recolours its picture: hue and saturation come from a mask colour, the saturation is
// scaled by the picture's own and by a factor, and the lightness is the picture's times the mask colour's
// times another factor. Both factors start at 1 and take any value; the mask colour starts black.
#pragma once

#include "kit/TQShaderSources.h"
#include "kit/TQSpriteShader.h"

class TQSpriteShaderColorHSL : public TQSpriteShader {
public:
    const char* getShaderFrag() const override { return tq::shaders::colorHsl(); }
    const char* getShaderName() const override { return "colorhsl"; }

    void setSaturationScale(float scale) { saturationScale_ = scale; }
    float getSaturationScale() const { return saturationScale_; }
    void setLuminosityScale(float scale) { luminosityScale_ = scale; }
    float getLuminosityScale() const { return luminosityScale_; }
    void setMaskColor(const eng::Color3B& colour);

    void onDrawBindParameters(eng::UniformSet& uniforms) override;

private:
    float saturationScale_ = 1;
    float luminosityScale_ = 1;
    float mask_[3] = {0, 0, 0};
};
