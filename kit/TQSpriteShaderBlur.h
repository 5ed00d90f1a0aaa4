// Shader sprites that blur their picture: a tent-weighted blur of a chosen radius (texels) and number of
// samples per side, and a quick one fixed at radius 5 with 3 samples.
//
// The samples lie sampleStep = radius / samples texels apart, strictly inside the radius, so radius 5 with 3
// samples takes the quick blur's 5 x 5 points. A radius of 0 or less and a sample count of 1 or less are
// ignored; more than tq::shaders::kBlurMaxSamples samples are drawn as that many, the most the program's loop
// takes. Initialising sets radius 5 and 3 samples again.
#pragma once

#include "kit/TQShaderSources.h"
#include "kit/TQSpriteShader.h"

class TQSpriteShaderBlur : public TQSpriteShader {
public:
    static const TQShaderProgram* getShader() { return addShader("blur", tq::shaders::blur()); }
    const char* getShaderFrag() const override { return tq::shaders::blur(); }
    const char* getShaderName() const override { return "blur"; }

    void setBlurRadius(float radius);
    float getBlurRadius() const { return radius_; }
    void setBlurSampleNum(float samples);
    float getBlurSampleNum() const { return samples_; }

    void onInitShaderEnded() override;
    void onDrawBindParameters(eng::UniformSet& uniforms) override;

private:
    float radius_ = 5;
    float samples_ = 3;
};

class TQSpriteShaderBlurQuick : public TQSpriteShader {
public:
    static const TQShaderProgram* getShader() { return addShader("blurQuick", tq::shaders::blurQuick()); }
    const char* getShaderFrag() const override { return tq::shaders::blurQuick(); }
    const char* getShaderName() const override { return "blurQuick"; }

    void onDrawBindParameters(eng::UniformSet& uniforms) override;
};
