// The kit's gray switch and blend-equation sprite on real GL: what they do to the pixels of a node and its
// children, and that they stop where they should.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "kit/TQSprite.h"
#include "kit/TQSpriteBlendEquation.h"
#include "kit/TQSpriteShaderGray.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/render/Sprite.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

constexpr Color4B kYellow{255, 255, 0, 255};

// Luma by the gray program's weights.
Color4B gray(Color4B c) {
    // Rounded to the nearest level, like the expected bytes elsewhere: green gives 149.7, so 150,
    // and yellow gives 225.9, so 226. Alpha passes through.
    auto g = uint8_t(std::lround(0.299 * c.r + 0.587 * c.g + 0.114 * c.b));
    return {g, g, g, c.a};
}

// Hands back the pointer with its own type, so a sprite can be created, placed and added in one
// expression and still offer its subclass methods.
template <class T>
T* square(T* sprite, float x) {
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(x, 0);
    return sprite;
}

using GrayPixels = PixelTest;

TEST_F(GrayPixels, SwitchTurnsANodeAndItsChildrenGrayAndBackCompilingTheProgramOnce) {
    // A kit sprite, half red and half blue, with a plain sprite child and a kit sprite child.
    std::vector<uint8_t> halves;
    // i % 8 is the column: columns 0 to 3 are red and 4 to 7 blue in all eight rows.
    for (int i = 0; i < 64; ++i)
        halves.insert(halves.end(),
                      {i % 8 < 4 ? uint8_t(255) : uint8_t(0), 0, i % 8 < 4 ? uint8_t(0) : uint8_t(255), 255});
    Texture2D* picture = Texture2D::createWithPixels(8, 8, std::move(halves), true);
    TQSprite* parent = square(TQSprite::createWithTexture(picture), 0);
    // Child positions count from the parent's corner; the parent sits at the frame's origin, so 16
    // and 32 are frame positions too.
    parent->addChild(square(Sprite::createWithTexture(solidTexture(8, 8, kGreen)), 16));
    parent->addChild(square(TQSprite::createWithTexture(solidTexture(8, 8, kYellow)), 32));
    scene()->addChild(parent);
    // Builds the expected frame with `look` applied to the four colours, so the coloured and gray
    // checks share one layout. It returns the ExpectedImage itself, which lets a caller chain a
    // further fill.
    auto picturePixels = [](std::function<Color4B(Color4B)> look) {
        ExpectedImage expected(kWidth, kHeight, kBlack);
        expected.fill(0, 0, 4, 8, look(kRed)).fill(4, 0, 4, 8, look(kBlue));
        expected.fill(16, 0, 8, 8, look(kGreen)).fill(32, 0, 8, 8, look(kYellow));
        return expected;
    };
    auto same = [](Color4B c) { return c; };

    expectImage(frame(), picturePixels(same).image(), 0);
    // Taken after a coloured frame, so the programs that frame needed are already counted and the
    // later difference is the gray program alone.
    size_t coloured = gl().programBuildCount();

    // The second argument carries the switch to the children, the plain Sprite among them; the
    // expected frame has all four colours gray.
    parent->setGrayEnabled(true, true);
    expectImage(frame(), picturePixels(gray).image(), 1);
    EXPECT_EQ(gl().programBuildCount(), coloured + 1);

    // A second node turned gray shares the program.
    TQSprite* another = square(TQSprite::createWithTexture(solidTexture(8, 8, kGreen)), 48);
    another->setGrayEnabled(true);
    scene()->addChild(another);
    expectImage(frame(), picturePixels(gray).fill(48, 0, 8, 8, gray(kGreen)).image(), 1);
    EXPECT_EQ(gl().programBuildCount(), coloured + 1);

    parent->setGrayEnabled(false, true);
    // The picture being compared has no square at x = 48, so the second node has to leave the
    // scene first.
    another->removeFromParent();
    expectImage(frame(), picturePixels(same).image(), 0);
}

TEST_F(GrayPixels, GraySpriteKeepsAlphaAndWeighsRedByItsLuma) {
    Color4B halfRed{128, 0, 0, 128};  // premultiplied
    for (auto [colour, x] : {std::pair{kRed, 0.f}, std::pair{halfRed, 8.f}}) {
        TQSpriteShaderGray* sprite =
            square(TQSpriteShaderGray::createWithTexture(solidTexture(4, 4, colour)), x);
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isGrayEnabled());
        // With blending off the frame holds what the program wrote, so the half-transparent
        // sprite's own alpha of 128 can be checked.
        sprite->setBlendFunc(BlendFunc::disable());
        scene()->addChild(sprite);
    }
    ExpectedImage expected(kWidth, kHeight, kBlack);
    // 0.299 · 255 is 76.2 and 0.299 · 128 is 38.3: the luma is taken from the premultiplied
    // colour, and alpha is kept.
    expected.fill(0, 0, 4, 4, {76, 76, 76, 255}).fill(8, 0, 4, 4, {38, 38, 38, 128});
    expectImage(frame(), expected.image(), 1);
}

struct EquationCase {
    const char* name;
    // A pointer to the mode's setter lets one test body run for all the equations.
    void (TQSpriteBlendEquation::*mode)();
    uint8_t sprite, child;  // grey levels added to or subtracted from a grey 100 background
    uint8_t spriteOut, childOut, alpha;
};

// GoogleTest calls this to describe the parameter, so a failure shows the case's name and not its
// raw bytes.
void PrintTo(const EquationCase& c, std::ostream* os) {
    *os << c.name;
}

class BlendEquationSprite : public PixelTest, public ::testing::WithParamInterface<EquationCase> {};

// Tints a white texture to the given grey. With both factors one, nothing scales source or
// destination, so the blend equation alone decides the result.
Sprite* additive(Sprite* sprite, uint8_t level) {
    sprite->setColor({level, level, level});
    sprite->setBlendFunc({gl::kOne, gl::kOne});
    return sprite;
}

// The sprite and its child are drawn with the sprite's equation; the sibling drawn after them adds again.
TEST_P(BlendEquationSprite, AppliesToItselfAndItsChildrenOnly) {
    const EquationCase& c = GetParam();
    auto* under = LayerColor::create({100, 100, 100, 255}, kWidth, kHeight);
    // Written without blending, so the equations start from exactly grey 100 at alpha 255.
    under->setBlendFunc(BlendFunc::disable());
    scene()->addChild(under);
    TQSpriteBlendEquation* sprite =
        TQSpriteBlendEquation::createWithTexture(solidTexture(8, kHeight, {255, 255, 255, 255}));
    ASSERT_NE(sprite, nullptr);
    (sprite->*c.mode)();
    // Keeps the child's grey its own. Tinted by a parent of level 30, a child of level 20 would
    // drop to about 2.
    sprite->setCascadeColorEnabled(false);
    square(additive(sprite, c.sprite), 0);
    sprite->addChild(square(
        additive(Sprite::createWithTexture(solidTexture(8, kHeight, {255, 255, 255, 255})), c.child), 16));
    scene()->addChild(sprite);
    // Drawn after the sprite with the plain additive setup: 100 + 10 = 110 in all the cases, which
    // fails if the sprite's equation stays in force.
    scene()->addChild(
        square(additive(Sprite::createWithTexture(solidTexture(8, kHeight, {255, 255, 255, 255})), 10), 32));

    ExpectedImage expected(kWidth, kHeight, {100, 100, 100, 255});
    expected.fill(0, 0, 8, kHeight, {c.spriteOut, c.spriteOut, c.spriteOut, c.alpha});
    expected.fill(16, 0, 8, kHeight, {c.childOut, c.childOut, c.childOut, c.alpha});
    expected.fill(32, 0, 8, kHeight, {110, 110, 110, 255});
    expectImage(frame(), expected.image(), 1);
}

// Add gives 100 + 30 = 130. Subtract is source minus destination, 150 - 100 = 50, so its levels
// must lie above the background or the result clamps to 0. Reverse subtract is destination minus
// source, 100 - 30 = 70. The equation works on alpha as well: 255 + 255 clamps to 255, while 255 -
// 255 leaves 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, BlendEquationSprite,
    ::testing::Values(EquationCase{"add", &TQSpriteBlendEquation::setBlendGlFuncAdd, 30, 20, 130, 120, 255},
                      EquationCase{"subtract", &TQSpriteBlendEquation::setBlendGlFuncSubtract, 150, 180, 50,
                                   80, 0},
                      EquationCase{"reverseSubtract", &TQSpriteBlendEquation::setBlendGlFuncReverseSutract,
                                   30, 20, 70, 80, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace eng::testing
