// A shader sprite that shows its picture as square blocks of a given size in screen pixels, each in the
// average colour of the texels under it (the vertex colour is not applied). The blocks follow the screen's
// pixel grid and their texels are counted in texture pixels, so the sprite is meant to be drawn unscaled;
// texels beyond the picture's edge repeat the edge. A block size of 0 or less is ignored; initialising sets
// 12 again.
#pragma once

#include "kit/TQShaderSources.h"
#include "kit/TQSpriteShader.h"

class TQSpriteShaderMosaic : public TQSpriteShader {
public:
    static const TQShaderProgram* getShader() { return addShader("mosaic", tq::shaders::mosaic()); }
    const char* getShaderFrag() const override { return tq::shaders::mosaic(); }
    const char* getShaderName() const override { return "mosaic"; }

    void setMosaic(float size) {
        if (size > 0) size_ = size;
    }
    float getMosaic() const { return size_; }

    void onInitShaderEnded() override { size_ = 12; }
    void onDrawBindParameters(eng::UniformSet& uniforms) override;

private:
    float size_ = 12;
};
