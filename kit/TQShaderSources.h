// The fragment sources of the kit's sprite programs, in GLSL ES 1.00 as a GL ES 2.0 driver must accept it.
//
// They read the engine's standard varyings (v_colour, the vertex colour; v_uv, the texture coordinate) and
// the sprite's texture u_texture; the blend programs read a mask texture u_mask at the same coordinate. Every
// loop has a constant bound and an integer index, as the language's minimum guarantees demand (a loop bounded
// by a uniform does not compile on every device); the variable part of a loop ends it with a break. That caps
// the blur at kBlurMaxSamples samples on each side of the centre and the mosaic's average at kMosaicMaxBlock
// texels along each side of a block; a larger mosaic block still makes blocks of its size.
#pragma once

namespace tq::shaders {

inline constexpr int kBlurMaxSamples = 16;
inline constexpr int kMosaicMaxBlock = 32;

// Gray of the coloured texel by the usual luma weights; alpha kept.
const char* gray();
// HSL blends against the mask: one or two HSL components from the mask, the rest from the texel. Unchanged
// where either the texel or the mask texel is transparent.
const char* hue();
const char* saturation();
const char* luminosity();
const char* color();
// Per-component blends against the mask.
const char* multiply();
const char* screen();
const char* overlay();
// Recolouring by a mask colour (c_mask) with scales of saturation (s_scale) and lightness (l_scale).
const char* colorHsl();
// A tent-weighted box blur: radius blurRadius texels, sampleStep texels apart, resolution = 1 / texture size.
const char* blur();
// The blur at radius 5 and 3 samples, unrolled.
const char* blurQuick();
// Blocks of mosaic × mosaic window pixels, each in the average colour of the texels under it; resolution =
// texture size in pixels.
const char* mosaic();

}  // namespace tq::shaders
