// Named programs: custom fragment sources draw through the registry, with their own uniforms and textures.
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/ProgramRegistry.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/UniformSet.h"
#include "tests/ExpectErrorLog.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

using ProgramPixels = PixelTest;

// Placed by its bottom-left corner: with the anchor at (0, 0), position (4, 4) covers [4, 12) on
// both axes, the same rectangle the tests pass to fill.
Sprite* squareAt(int x, int y, Color4B colour) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(8, 8, colour));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(float(x), float(y));
    return sprite;
}

TEST_F(ProgramPixels, CustomFragmentProgramDrawsBySpriteName) {
    ProgramRegistry::getInstance().add("test-luma", ProgramRegistry::spriteProgram(R"(
precision mediump float;
varying lowp vec4 v_colour;
varying mediump vec2 v_uv;
uniform sampler2D u_texture;
void main() {
    vec4 c = v_colour * texture2D(u_texture, v_uv);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(g, g, g, c.a);
}
)"));
    Sprite* sprite = squareAt(4, 4, {255, 0, 0, 255});
    sprite->setProgramName("test-luma");
    scene()->addChild(sprite);
    Sprite* plain = squareAt(20, 4, {255, 0, 0, 255});
    scene()->addChild(plain);
    ExpectedImage expected(kWidth, kHeight, kBlack);
    // Red weighs 0.299, so 255 becomes 76 in all three channels. The second sprite names no
    // program and has to stay red, which shows that the custom program does not carry over to the
    // sprite drawn after it.
    expected.fill(4, 4, 8, 8, {76, 76, 76, 255}).fill(20, 4, 8, 8, {255, 0, 0, 255});
    expectImage(frame(), expected.image(), 1);
}

TEST_F(ProgramPixels, UniformSetFeedsValuesAndASecondTexture) {
    // The names listed after the source are the extra uniforms; they have to match both the
    // shader's declarations and the names used in the uniform set below.
    ProgramRegistry::getInstance().add("test-mask", ProgramRegistry::spriteProgram(R"(
precision mediump float;
varying lowp vec4 v_colour;
varying mediump vec2 v_uv;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform float u_gain;
void main() {
    gl_FragColor = v_colour * texture2D(u_texture, v_uv) * texture2D(u_mask, v_uv) * vec4(u_gain, u_gain, u_gain, 1.0);
}
)",
                                                                                   {"u_mask", "u_gain"}));
    auto* uniforms = UniformSet::create();
    // The mask has no red, so the white sprite can show no more than green and blue. Being one
    // flat colour, it gives the same value at any v_uv although it is smaller than the sprite.
    uniforms->setTexture("u_mask", solidTexture(2, 2, {0, 255, 255, 255}));
    uniforms->setFloat("u_gain", 0.5f);
    Sprite* sprite = squareAt(4, 4, {255, 255, 255, 255});
    sprite->setProgramName("test-mask");
    sprite->setUniforms(uniforms);
    scene()->addChild(sprite);
    // 255 · 0.5 is 127.5, hence 128 within a tolerance of 1. The shader multiplies alpha by 1.0,
    // so the gain leaves the square opaque.
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).fill(4, 4, 8, 8, {0, 128, 128, 255}).image(),
                1);
    // Values read at execution: a change shows in the next frame without touching the sprite.
    uniforms->setFloat("u_gain", 1.0f);
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).fill(4, 4, 8, 8, {0, 255, 255, 255}).image(),
                1);
}

TEST_F(ProgramPixels, ProgramsCompileOncePerBackend) {
    for (int i = 0; i < 3; ++i)
        scene()->addChild(squareAt(8 * i, 0, {255, 255, 255, 255}));
    frame();
    // Read after the first frame, when the three squares have been drawn. The second frame must
    // leave the count alone, and the last check pins the first frame to a single build for all
    // three sprites.
    size_t builds = gl().programBuildCount();
    frame();
    EXPECT_EQ(gl().programBuildCount(), builds);
    EXPECT_EQ(builds, 1u);
}

TEST_F(ProgramPixels, BrokenProgramDrawsNothingAndSaysWhy) {
    // Announced before the program is added or drawn, so the message is expected whichever of
    // those steps logs it.
    mivel::test::expectErrorLog("GL program 'test-broken': fragment shader does not compile", kEngineTag);
    ProgramRegistry::getInstance().add("test-broken",
                                       ProgramRegistry::spriteProgram("void main() { syntax error }"));
    Sprite* sprite = squareAt(4, 4, {255, 255, 255, 255});
    sprite->setProgramName("test-broken");
    scene()->addChild(sprite);
    // Black with no tolerance: a broken program leaves the sprite out, and the standard program
    // does not stand in for it as it does for an unregistered name. The white sprite would show at
    // (4, 4) if it did.
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).image(), 0);
    EXPECT_TRUE(logContains("test-broken"));
}

TEST_F(ProgramPixels, UnregisteredNameFallsBackToTheStandardProgram) {
    Sprite* sprite = squareAt(4, 4, {0, 255, 0, 255});
    sprite->setProgramName("test-never-registered");
    scene()->addChild(sprite);
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).fill(4, 4, 8, 8, {0, 255, 0, 255}).image(),
                0);
}

}  // namespace
}  // namespace eng::testing
