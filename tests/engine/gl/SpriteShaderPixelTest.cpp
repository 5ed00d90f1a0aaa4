// The kit's shader sprites on real GL: every program's colours against a reference computed here from the
// formulas, on small known textures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>

#include "kit/TQSpriteShaderBlends.h"
#include "kit/TQSpriteShaderBlur.h"
#include "kit/TQSpriteShaderColorHSL.h"
#include "kit/TQSpriteShaderGray.h"
#include "kit/TQSpriteShaderMosaic.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

// Channels run from 0 to 1, so the reference formulas work without rounding until toBytes turns
// the final result into pixels.
struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba toFloat(Color4B c) {
    return {c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f};
}

Color4B toBytes(Rgba c) {
    // Clamped before rounding, because a value outside 0 to 1 would wrap when cast to a byte. 0.5
    // becomes 127.5 and rounds to 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Multiplies alpha as well, so a tint passed in needs alpha 1 to leave the picture's alpha alone.
Rgba times(Rgba a, Rgba b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Expects w · h texels, top row first. `nearest` keeps texels flat when a sprite is scaled up; the
// blur and mosaic tests pass false because their programs may read between texels.
Texture2D* textureOf(int w, int h, const std::vector<Color4B>& texels, bool nearest) {
    std::vector<uint8_t> rgba;
    for (Color4B c : texels)
        rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    Texture2D* texture = Texture2D::createWithPixels(w, h, std::move(rgba), true);
    if (nearest) texture->setAliasTexParameters();
    return texture;
}

// ---- HSL, the usual way
// ------------------------------------------------------------------------------------------

std::array<float, 3> rgbToHsl(Rgba c) {
    float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    float l = (hi + lo) / 2;
    // Greys have no hue. Leaving here also keeps d from being zero in the divisions below, and
    // with it 2 - hi - lo, which is zero only for white.
    if (hi == lo) return {0, 0, l};
    float d = hi - lo;
    float s = l < 0.5f ? d / (hi + lo) : d / (2 - hi - lo);
    // Hue in sixths of the circle, counted from the largest channel. The 6 added when green is
    // below blue keeps it from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5, and the return
    // scales that to 0.917.
    float h = hi == c.r   ? (c.g - c.b) / d + (c.g < c.b ? 6 : 0)
              : hi == c.g ? (c.b - c.r) / d + 2
                          : (c.r - c.g) / d + 4;
    return {h / 6, s, l};
}

float hueToComponent(float p, float q, float t) {
    // One wrap is enough, since the hue lies in 0 to 1 and callers shift it by at most a third.
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    // The component climbs from p to q over the first sixth, stays at q until one half, falls back
    // to p by two thirds and rests there.
    if (t < 1.f / 6) return p + (q - p) * 6 * t;
    if (t < 0.5f) return q;
    if (t < 2.f / 3) return p + (q - p) * (2.f / 3 - t) * 6;
    return p;
}

Rgba hslToRgb(std::array<float, 3> hsl, float alpha) {
    auto [h, s, l] = hsl;
    if (s == 0) return {l, l, l, alpha};
    // q is the largest component and p the smallest. For pure red (h 0, s 1, l 0.5) q is 1 and p
    // is 0: red looks up 1/3 and gets q, green looks up 0 and gets p, and blue wraps from -1/3 to
    // 2/3 and also ends at p.
    float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
    float p = 2 * l - q;
    return {hueToComponent(p, q, h + 1.f / 3), hueToComponent(p, q, h), hueToComponent(p, q, h - 1.f / 3),
            alpha};
}

// ---- programs that work texel by texel
// -----------------------------------------------------------------------

// A 4 x 4 picture (premultiplied, top row first) with a transparent and a half-transparent texel, and a mask
// with a transparent texel where the picture is opaque.
const std::vector<Color4B> kPicture = {
    {200, 40, 40, 255},   {30, 160, 90, 255},  {20, 60, 220, 255},   {240, 220, 30, 255},
    {128, 128, 128, 255}, {0, 0, 0, 0},        {100, 50, 10, 128},   {180, 90, 200, 255},
    {90, 200, 230, 255},  {250, 140, 60, 255}, {60, 40, 20, 255},    {140, 200, 100, 255},
    {220, 100, 150, 255}, {40, 120, 160, 255}, {255, 255, 255, 255}, {10, 10, 10, 255},
};
// Same row-major order as kPicture, so one index names the matching texel in both. The transparent
// texels lie at different indices, 2 here and 5 in the picture, so each is tested against an
// opaque partner.
const std::vector<Color4B> kMask = {
    {30, 90, 210, 255},   {230, 60, 60, 255},   {0, 0, 0, 0},         {120, 200, 40, 255},
    {200, 180, 20, 255},  {90, 60, 200, 255},   {40, 220, 160, 255},  {250, 250, 250, 255},
    {20, 20, 20, 255},    {160, 100, 220, 255}, {240, 200, 180, 255}, {60, 110, 30, 255},
    {100, 100, 100, 255}, {210, 40, 120, 255},  {70, 150, 250, 255},  {190, 70, 10, 255},
};
// Factors of 1, 0.8 and 0.6: three different values, so swapped channels would show.
const Color3B kVertexColour{255, 204, 153};
const Color3B kRecolour{40, 150, 230};  // the colour sprite's mask colour
constexpr float kSaturationScale = 0.5f, kLuminosityScale = 1.4f;

// Rebuilds a colour from hue, saturation and lightness, each taken from the mask or the picture as
// its flag says. The picture's alpha is kept.
Rgba hslPick(Rgba t, Rgba m, bool hueFromMask, bool saturationFromMask, bool lightnessFromMask) {
    // A transparent texel on either side leaves the picture's colour as it is. Index 2 reaches
    // this through the mask and index 5 through the picture.
    if (m.a == 0 || t.a == 0) return t;
    auto th = rgbToHsl(t), mh = rgbToHsl(m);
    return hslToRgb(
        {hueFromMask ? mh[0] : th[0], saturationFromMask ? mh[1] : th[1], lightnessFromMask ? mh[2] : th[2]},
        t.a);
}

// Doubles the product for dark values and mirrors that for light ones. The branches meet at t =
// 0.5, where both give m; t = 0.25 with m = 0.5 gives 0.25.
float overlay(float t, float m) {
    return t < 0.5f ? 2 * t * m : 1 - 2 * (1 - t) * (1 - m);
}

// One program with its formula. The test multiplies the vertex colour into the reference's result
// when `create` is set; a case without `create` has to include it in its formula.
struct TexelCase {
    const char* name;
    std::function<TQSpriteShader*(Texture2D*)> create;  // null: the plain-sprite gray program
    // The colour before the vertex colour is applied.
    std::function<Rgba(Rgba t, Rgba m)> reference;
};

// Gives each sprite class the same signature, returning the base pointer, so the table can hold
// them side by side.
template <class T>
std::function<TQSpriteShader*(Texture2D*)> shader() {
    return [](Texture2D* t) -> TQSpriteShader* { return TQSpriteShader::createWithTexture<T>(t); };
}

const TexelCase kTexelCases[] = {
    {"gray", nullptr,
     [](Rgba t, Rgba) {
         // The tint goes in before the luma, so the output stays grey. Applied afterwards it would
         // colour the result.
         Rgba c = times(t, toFloat({kVertexColour.r, kVertexColour.g, kVertexColour.b, 255}));
         float g = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
         return Rgba{g, g, g, c.a};  // the vertex colour is already in
     }},
    {"hue", shader<TQSpriteShaderHue>(), [](Rgba t, Rgba m) { return hslPick(t, m, true, false, false); }},
    {"saturation", shader<TQSpriteShaderSaturation>(),
     [](Rgba t, Rgba m) { return hslPick(t, m, false, true, false); }},
    {"luminosity", shader<TQSpriteShaderLuminosity>(),
     [](Rgba t, Rgba m) { return hslPick(t, m, false, false, true); }},
    {"color", shader<TQSpriteShaderColor>(), [](Rgba t, Rgba m) { return hslPick(t, m, true, true, false); }},
    {"multiply", shader<TQSpriteShaderMultiply>(), [](Rgba t, Rgba m) { return times(t, m); }},
    {"screen", shader<TQSpriteShaderScreen>(),
     [](Rgba t, Rgba m) {
         // Alpha comes from the picture and is not screened. The transparent texel at index 5
         // therefore takes the mask's colour (90, 60, 200) at alpha 0, which shows because the
         // sprite is drawn without blending.
         return Rgba{1 - (1 - t.r) * (1 - m.r), 1 - (1 - t.g) * (1 - m.g), 1 - (1 - t.b) * (1 - m.b), t.a};
     }},
    {"overlay", shader<TQSpriteShaderOverlay>(),
     [](Rgba t, Rgba m) {
         return Rgba{overlay(t.r, m.r), overlay(t.g, m.g), overlay(t.b, m.b), t.a};
     }},
    {"colorhsl",
     [](Texture2D* t) -> TQSpriteShader* {
         auto* sprite = TQSpriteShader::createWithTexture<TQSpriteShaderColorHSL>(t);
         sprite->setMaskColor(kRecolour);
         sprite->setSaturationScale(kSaturationScale);
         sprite->setLuminosityScale(kLuminosityScale);
         return sprite;
     },
     [](Rgba t, Rgba) {
         auto th = rgbToHsl(t), mh = rgbToHsl(toFloat({kRecolour.r, kRecolour.g, kRecolour.b, 255}));
         // Hue comes from the recolour alone, while saturation and lightness are products of both
         // colours and the scale. The recolour's lightness is 0.529, so a white texel ends at
         // 0.529 · 1.4 = 0.741, grey 189 before the vertex colour.
         return hslToRgb({mh[0], mh[1] * th[1] * kSaturationScale, th[2] * mh[2] * kLuminosityScale}, t.a);
     }},
};

void PrintTo(const TexelCase& c, std::ostream* os) {
    *os << c.name;
}

class TexelPrograms : public PixelTest, public ::testing::WithParamInterface<TexelCase> {};

// Each texel of the picture shows as a 4 x 4 square; the sprite overwrites the frame (no blending), so the
// frame holds exactly what the program wrote, alpha included.
TEST_P(TexelPrograms, ColourEveryTexelAsTheFormulaSays) {
    const TexelCase& c = GetParam();
    Texture2D* picture = textureOf(4, 4, kPicture, true);
    Sprite* sprite = nullptr;
    if (c.create) {
        TQSpriteShader* shaderSprite = c.create(picture);
        ASSERT_NE(shaderSprite, nullptr);
        // The mask has the picture's size and is also read without filtering, so one mask texel
        // lies over one picture texel. The cases whose formula ignores the mask get it too.
        shaderSprite->setMaskTexture(textureOf(4, 4, kMask, true));
        sprite = shaderSprite;
    } else {
        sprite = Sprite::createWithTexture(picture);
        // The gray case runs on a plain sprite that selects the program by name, with no shader
        // sprite involved.
        sprite->setProgramName(TQSpriteShaderGray::getShader()->name);
    }
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(4);
    sprite->setColor(kVertexColour);
    sprite->setBlendFunc(BlendFunc::disable());
    scene()->addChild(sprite);

    Rgba v = toFloat({kVertexColour.r, kVertexColour.g, kVertexColour.b, 255});
    ExpectedImage expected(kWidth, kHeight, kBlack);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            Rgba out =
                c.reference(toFloat(kPicture[size_t(row * 4 + col)]), toFloat(kMask[size_t(row * 4 + col)]));
            // The gray formula has the vertex colour in it already; multiplying again would tint
            // it twice.
            if (c.create) out = times(v, out);
            // The tables start with the top row while fill counts y from the bottom, so row 0
            // lands at y = 12.
            expected.fill(col * 4, (3 - row) * 4, 4, 4, toBytes(out));
        }
    }
    expectImage(frame(), expected.image(), 2);
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Programs, TexelPrograms, ::testing::ValuesIn(kTexelCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- programs that sample around the texel
// ---------------------------------------------------------------------

constexpr int kSide = 16;

// The fixed seed repeats the picture from run to run. The distribution's exact output depends on
// the standard library, which does no harm: texture and reference are built from the same vector.
std::vector<Color4B> randomPicture(unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<Color4B> texels(kSide * kSide);
    for (Color4B& c : texels)
        c = {uint8_t(byte(random)), uint8_t(byte(random)), uint8_t(byte(random)), 255};
    return texels;
}

// Coordinates outside the picture repeat its edge, so (-1, 3) reads column 0 of row 3. Both the
// blur and mosaic references rely on this near the borders.
Rgba texel(const std::vector<Color4B>& picture, int col, int row) {
    col = std::clamp(col, 0, kSide - 1);
    row = std::clamp(row, 0, kSide - 1);
    return toFloat(picture[size_t(row * kSide + col)]);
}

// Linear filtering with clamped edges; (x, y) in texels from the top-left corner.
Rgba bilinear(const std::vector<Color4B>& picture, float x, float y) {
    // Texel centres lie at half positions: x = 0.5 reads texel 0 alone, and x = 1 mixes texels 0
    // and 1 equally.
    float fx = x - 0.5f, fy = y - 0.5f;
    // Floor and not a plain cast, which would round towards zero: x = 0.25 gives fx = -0.25, so x0
    // must be -1 with a weight of 0.75 on texel 0.
    int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
    float wx = fx - float(x0), wy = fy - float(y0);
    Rgba out;
    for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
            float w = (dx ? wx : 1 - wx) * (dy ? wy : 1 - wy);
            Rgba t = texel(picture, x0 + dx, y0 + dy);
            out.r += w * t.r, out.g += w * t.g, out.b += w * t.b, out.a += w * t.a;
        }
    }
    return out;
}

// The blur as described: offsets -R + s, -R + 2s, ... below R on both axes, tent weights.
Rgba blurReference(const std::vector<Color4B>& picture, int col, int row, float radius, float samples) {
    float step = radius / samples;
    Rgba sum;
    float total = 0;
    // The small margin stops float rounding from letting in a sample at +R, where the tent has
    // fallen to zero. Radius 5 with 3 samples steps by 1.67, giving offsets -3.33, -1.67, 0, 1.67
    // and 3.33, so 25 samples over both axes.
    for (int i = 1; - radius + float(i) * step < radius - 1e-4f; ++i) {
        for (int j = 1; - radius + float(j) * step < radius - 1e-4f; ++j) {
            float x = -radius + float(i) * step, y = -radius + float(j) * step;
            // The weight falls linearly on each axis: for radius 5 the centre counts 5 · 5 = 25,
            // and a sample 3.33 away on both axes about 2.8.
            float w = (radius - std::abs(x)) * (radius - std::abs(y));
            Rgba t = bilinear(picture, float(col) + 0.5f + x, float(row) + 0.5f + y);
            sum.r += w * t.r, sum.g += w * t.g, sum.b += w * t.b, sum.a += w * t.a;
            total += w;
        }
    }
    // Dividing by the summed weights keeps a flat area at its own colour and an opaque picture
    // opaque.
    return {sum.r / total, sum.g / total, sum.b / total, sum.a / total};
}

// An unscaled sprite of the picture with its bottom-left corner at (x, y).
template <class T>
T* placed(Texture2D* picture, int x, int y) {
    T* sprite = TQSpriteShader::createWithTexture<T>(picture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(float(x), float(y));
    sprite->setBlendFunc(BlendFunc::disable());
    return sprite;
}

// Compares two squares of one image, with left edges ax and bx and a shared bottom y, and returns
// the largest difference in any channel, alpha included. Image rows run from the top, so y is
// turned into a row range first.
int largestDifference(const Image& image, int ax, int bx, int y, int side) {
    int worst = 0;
    for (int row = image.height() - y - side; row < image.height() - y; ++row) {
        for (int i = 0; i < side * 4; ++i) {
            int a = image.pixels()[size_t(row * image.width() + ax) * 4 + size_t(i)];
            int b = image.pixels()[size_t(row * image.width() + bx) * 4 + size_t(i)];
            worst = std::max(worst, std::abs(a - b));
        }
    }
    return worst;
}

using BlurPixels = PixelTest;

TEST_F(BlurPixels, BlursMatchTheTentKernelAndTheQuickOneMatchesRadiusFiveWithThreeSamples) {
    std::vector<Color4B> picture = randomPicture(7);
    Texture2D* texture = textureOf(kSide, kSide, picture, false);
    scene()->addChild(placed<TQSpriteShaderBlur>(texture, 0, 0));  // radius 5, 3 samples by default
    // The sprites are 16 wide, so starting at 0, 20 and 40 leaves 4 black columns between
    // neighbours.
    scene()->addChild(placed<TQSpriteShaderBlurQuick>(texture, 20, 0));
    auto* wide = placed<TQSpriteShaderBlur>(texture, 40, 0);
    wide->setBlurRadius(2);
    wide->setBlurSampleNum(2.5f);  // step 0.8: offsets -1.2, -0.4, 0.4, 1.2
    wide->setColor({255, 128, 0});
    scene()->addChild(wide);

    ExpectedImage expected(kWidth, kHeight, kBlack);
    for (int row = 0; row < kSide; ++row) {
        for (int col = 0; col < kSide; ++col) {
            int y = kSide - 1 - row;
            Color4B five = toBytes(blurReference(picture, col, row, 5, 3));
            expected.fill(col, y, 1, 1, five).fill(20 + col, y, 1, 1, five);
            // The tint multiplies the blurred colour. Blue has factor 0, so this copy shows no
            // blue at all.
            Rgba two = times(blurReference(picture, col, row, 2, 2.5f), {1, 128 / 255.f, 0, 1});
            expected.fill(40 + col, y, 1, 1, toBytes(two));
        }
    }
    Image actual = frame();
    expectImage(actual, expected.image(), 2);
    // Both copies may lie up to 2 from the reference in opposite directions, which would put them
    // 4 apart. Comparing them directly holds them to 1.
    EXPECT_LE(largestDifference(actual, 0, 20, 0, kSide), 1);
}

using MosaicPixels = PixelTest;

// Each block of the window's pixel grid shows the average of the texels under it; texels beyond the picture
// repeat its edge. The vertex colour is not applied.
TEST_F(MosaicPixels, BlocksOnTheWindowGridShowTheAverageOfTheirTexels) {
    std::vector<Color4B> picture = randomPicture(11);
    Texture2D* texture = textureOf(kSide, kSide, picture, false);
    struct Placement {
        int x, y;
        float block;
    };
    const Placement placements[] = {{32, 16, 4}, {8, 8, 3}};  // aligned with the grid, and not
    for (const Placement& p : placements) {
        auto* sprite = placed<TQSpriteShaderMosaic>(texture, p.x, p.y);
        sprite->setMosaic(p.block);
        // Half grey would darken the blocks to about half if the program used it; the expected
        // colours below leave it out.
        sprite->setColor({128, 128, 128});
        scene()->addChild(sprite);
    }

    ExpectedImage expected(kWidth, kHeight, kBlack);
    for (const Placement& p : placements) {
        int m = int(p.block);
        for (int y = p.y; y < p.y + kSide; ++y) {
            for (int x = p.x; x < p.x + kSide; ++x) {
                // Blocks start at multiples of m in the window, not at the sprite's corner. With
                // the sprite at 8 and m = 3, pixel 8 belongs to the block 6 to 8, which begins two
                // pixels outside the picture.
                int x0 = x - x % m, y0 = y - y % m;
                Rgba sum;
                for (int i = 0; i < m; ++i) {
                    for (int j = 0; j < m; ++j) {
                        // Turns a window pixel into a texel: y = p.y is the bottom row, 15. Pixels
                        // outside the sprite give indices beyond the picture, which texel clamps
                        // to its edge.
                        Rgba t = texel(picture, x0 + i - p.x, p.y + kSide - 1 - (y0 + j));
                        sum.r += t.r, sum.g += t.g, sum.b += t.b, sum.a += t.a;
                    }
                }
                float n = float(m * m);
                expected.fill(x, y, 1, 1, toBytes({sum.r / n, sum.g / n, sum.b / n, sum.a / n}));
            }
        }
    }
    expectImage(frame(), expected.image(), 2);
}

}  // namespace
}  // namespace eng::testing
