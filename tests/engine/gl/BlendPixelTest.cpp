// Blend functions and blend equations combine a colour with what is already drawn the way GL defines them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/render/LayerColor.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Sprite.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

// One row of the table: the two colours, how they are blended, and the name that ends up in the
// test's name.
struct BlendCase {
    const char* name;
    Color4B destination;  // painted first, blending off
    Color4B source;       // a straight-alpha colour layer over it
    BlendFunc blend;
    uint32_t equation;
};

// GL's definition, per channel in [0, 1]: equation(source * sourceFactor, destination * destinationFactor).
Color4B reference(const BlendCase& c) {
    // Channels are indexed 0 to 3 as red, green, blue and alpha, so s[3] and d[3] are the alphas.
    float s[4] = {c.source.r / 255.f, c.source.g / 255.f, c.source.b / 255.f, c.source.a / 255.f};
    float d[4] = {c.destination.r / 255.f, c.destination.g / 255.f, c.destination.b / 255.f,
                  c.destination.a / 255.f};
    // Colour factors use the channel being computed, while alpha factors use channel 3 for all
    // four. Alpha itself is therefore blended by the same rule as the colours.
    auto factor = [&](uint32_t f, int k) -> float {
        switch (f) {
            case gl::kZero:
                return 0;
            case gl::kOne:
                return 1;
            case gl::kSrcColor:
                return s[k];
            case gl::kOneMinusSrcColor:
                return 1 - s[k];
            case gl::kSrcAlpha:
                return s[3];
            case gl::kOneMinusSrcAlpha:
                return 1 - s[3];
            case gl::kDstAlpha:
                return d[3];
            case gl::kOneMinusDstAlpha:
                return 1 - d[3];
            case gl::kDstColor:
                return d[k];
            case gl::kOneMinusDstColor:
                return 1 - d[k];
        }
        // A factor missing from the list counts as zero, so a new case that uses another one needs
        // it added above.
        return 0;
    };
    uint8_t out[4];
    for (int k = 0; k < 4; ++k) {
        // In the "screen" case green has source 200 and destination 100: 200 * (1 - 100/255) + 100
        // = 221.6, which rounds to 222.
        float a = s[k] * factor(c.blend.src, k), b = d[k] * factor(c.blend.dst, k);
        // The order of the operands is the only difference between the two subtractions. In
        // "reverseSubtract" green gives 80 - 50 = 30, and alpha 255 - 128 = 127.
        float v = c.equation == gl::kFuncSubtract          ? a - b
                  : c.equation == gl::kFuncReverseSubtract ? b - a
                                                           : a + b;
        // Results out of range are clamped as in an 8-bit frame: red 50 - 100 becomes 0, and alpha
        // 255 + 255 becomes 255.
        out[k] = uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    }
    return {out[0], out[1], out[2], out[3]};
}

// Sets the renderer's current blend equation at its place in the drawing order, as the kit's blend-equation
// sprite does around its children.
class EquationSetter : public Node {
public:
    static EquationSetter* create(uint32_t equation) {
        auto* node = createInit<EquationSetter>();
        node->equation_ = equation;
        return node;
    }
    // Changes nothing yet but queues a command, because the renderer draws later. Setting the
    // equation directly here would take effect ahead of layers queued before this node.
    void draw(Renderer& renderer, const AffineTransform&) override {
        // The equation is captured by value, so the command does not need the node when it runs.
        renderer.addCustom(getGlobalZOrder(), [&renderer, e = equation_] { renderer.setBlendEquation(e); });
    }

private:
    uint32_t equation_ = gl::kFuncAdd;
};

class BlendPixels : public PixelTest, public ::testing::WithParamInterface<BlendCase> {};

// Draws the destination over the whole frame and the source over its left half. The right half
// must keep the destination colour, which shows that blending stays within the layer.
TEST_P(BlendPixels, MatchGLsDefinition) {
    const BlendCase& c = GetParam();
    auto* under = LayerColor::create(c.destination, 64, 48);
    // Without blending the destination's four channels land in the frame as they are, alpha
    // included, as the "destinationAlpha" case needs.
    under->setBlendFunc(BlendFunc::disable());
    scene()->addChild(under);
    scene()->addChild(EquationSetter::create(c.equation));
    auto* over = LayerColor::create(c.source, 32, 48);
    over->setBlendFunc(c.blend);
    scene()->addChild(over);
    // Back to adding, so that nothing drawn later in the frame inherits the equation of the case.
    scene()->addChild(EquationSetter::create(gl::kFuncAdd));
    ExpectedImage expected(kWidth, kHeight, c.destination);
    expected.fill(0, 0, 32, 48, reference(c));
    // A tolerance of 2 leaves room for rounding in the shader and in the blending.
    expectImage(frame(), expected.image(), 2);
}

// The last argument names each test after its case. GoogleTest requires these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlendPixels,
    ::testing::Values(
        BlendCase{
            "alpha", {0, 0, 255, 255}, {255, 0, 0, 128}, BlendFunc::alphaNonPremultiplied(), gl::kFuncAdd},
        BlendCase{"additive", {50, 50, 50, 255}, {100, 50, 0, 255}, {gl::kOne, gl::kOne}, gl::kFuncAdd},
        BlendCase{"subtract", {50, 50, 50, 255}, {100, 50, 0, 255}, {gl::kOne, gl::kOne}, gl::kFuncSubtract},
        BlendCase{"reverseSubtract",
                  {50, 80, 50, 255},
                  {100, 50, 0, 128},
                  {gl::kOne, gl::kOne},
                  gl::kFuncReverseSubtract},
        BlendCase{
            "multiply", {200, 100, 50, 255}, {128, 255, 0, 255}, {gl::kDstColor, gl::kZero}, gl::kFuncAdd},
        BlendCase{"erase",
                  {200, 100, 50, 255},
                  {255, 255, 255, 255},
                  {gl::kZero, gl::kOneMinusSrcAlpha},
                  gl::kFuncAdd},
        BlendCase{"destinationAlpha",
                  {90, 60, 30, 128},
                  {255, 255, 255, 255},
                  {gl::kDstAlpha, gl::kZero},
                  gl::kFuncAdd},
        BlendCase{"screen",
                  {100, 100, 100, 255},
                  {100, 200, 0, 255},
                  {gl::kOneMinusDstColor, gl::kOne},
                  gl::kFuncAdd}),
    [](const auto& info) { return std::string(info.param.name); });

using BlendEquationPixels = PixelTest;

// A strip 8 points wide and as high as the frame, with its left edge at x. White texels times the
// sprite's colour give the grey level, and factors of one add or subtract it unscaled.
Sprite* greySprite(uint8_t level, int x, uint32_t equation) {
    auto* sprite = Sprite::createWithTexture(solidTexture(8, 48, {255, 255, 255, 255}));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(float(x), 0);
    sprite->setColor({level, level, level});
    sprite->setBlendFunc({gl::kOne, gl::kOne});
    sprite->setBlendEquation(equation);
    return sprite;
}

// The third sprite matters most: it follows one with its own equation and must get the setter's
// equation again, not the one used just before it.
TEST_F(BlendEquationPixels, CurrentEquationHoldsUntilChangedAndStartsAsAddEachFrame) {
    auto* under = LayerColor::create({100, 100, 100, 255}, 64, 48);
    under->setBlendFunc(BlendFunc::disable());
    scene()->addChild(under);
    auto* setter = EquationSetter::create(gl::kFuncReverseSubtract);
    scene()->addChild(setter);
    scene()->addChild(greySprite(30, 0, kBlendEquationCurrent));
    scene()->addChild(greySprite(10, 16, gl::kFuncAdd));  // its own equation wins
    scene()->addChild(greySprite(10, 32, kBlendEquationCurrent));
    Color4B grey{100, 100, 100, 255};
    ExpectedImage expected(kWidth, kHeight, grey);
    // From left to right: 100 - 30 = 70, 100 + 10 = 110 and, below, 100 - 10 = 90. Subtracting an
    // opaque sprite from an opaque frame also leaves alpha 255 - 255 = 0.
    expected.fill(0, 0, 8, 48, {70, 70, 70, 0}).fill(16, 0, 8, 48, {110, 110, 110, 255});
    expected.fill(32, 0, 8, 48, {90, 90, 90, 0});
    expectImage(frame(), expected.image(), 1);

    // With the setter gone, a reverse subtraction left over from the first frame would show.
    // Adding must give 130 and 110 instead of 70 and 90.
    setter->removeFromParent();
    ExpectedImage added(kWidth, kHeight, grey);
    added.fill(0, 0, 8, 48, {130, 130, 130, 255}).fill(16, 0, 8, 48, {110, 110, 110, 255});
    added.fill(32, 0, 8, 48, {110, 110, 110, 255});
    expectImage(frame(), added.image(), 1);
}

}  // namespace
}  // namespace eng::testing
