// Progress timers: the fan and bar outlines at telling percentages, reversed directions, texture coordinates
// taken from the sprite, and the progress actions driving them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/actions/Progress.h"
#include "platform/engine/render/ProgressTimer.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Scene.h"
#include "tests/engine/core/render/RenderFixtures.h"
#include "tests/engine/core/render/media/MediaFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

// Builds progress timers from plain coloured sprites and compares the outline they compute with
// points worked out by hand. The parameterised cases apply all settings first and then read the
// vertices directly, without a renderer. The remaining tests look at texture coordinates, at the
// triangles that reach the capturing backend, at a progress action run over harness time, and at
// the limits put on settings.
struct GeometryCase {
    const char* name;
    ProgressTimer::Type type;
    // A fraction of the sprite's size, not points: the pivot of a radial fan, or the place a bar
    // grows from.
    Vec2 midpoint;
    // For bars, 1 on an axis makes that side scale with the percentage and 0 keeps it at full
    // length. The radial cases pass {1, 1} throughout.
    Vec2 rate;
    bool reverse;
    float percentage;
    std::vector<Vec2> expected;  // node-space vertices of the 100 x 100 sprite
};

class ProgressGeometry : public ::testing::TestWithParam<GeometryCase> {
protected:
    mivel::test::Harness harness_;
};

TEST_P(ProgressGeometry, OutlinesTheShownPart) {
    const GeometryCase& c = GetParam();
    ProgressTimer* timer =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(100, 100, {255, 255, 255, 255})));
    ASSERT_NE(timer, nullptr);
    timer->setType(c.type);
    timer->setMidpoint(c.midpoint);
    timer->setBarChangeRate(c.rate);
    timer->setReverseDirection(c.reverse);
    timer->setPercentage(c.percentage);
    const std::vector<Vertex>& vertices = timer->getVertices();
    // Must stop the test on a mismatch, because the loop indexes both lists by the same counter.
    ASSERT_EQ(vertices.size(), c.expected.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_TRUE(vertices[i].position.fuzzyEquals(c.expected[i], 1e-3f))
            << "vertex " << i << " at (" << vertices[i].position.x << ", " << vertices[i].position.y << ")";
    }
}

constexpr auto kRadial = ProgressTimer::Type::Radial;
constexpr auto kBar = ProgressTimer::Type::Bar;
const Vec2 kCentre{0.5f, 0.5f};

// A radial sweep of 25 percent is 90 degrees and ends at (100, 50). The full fan repeats the top
// middle point to close itself. Around the bottom left corner, 12.5 percent is 45 degrees, so the
// ray ends exactly on the far corner and one triangle is enough. A bar at 50 percent about the
// middle is 50 wide and runs from 25 to 75; reversing a left bar at 25 percent moves it to the
// opposite edge, 75 to 100. Zero percent gives no vertices, not a flat shape.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgressGeometry,
    ::testing::Values(
        GeometryCase{"RadialEmpty", kRadial, kCentre, {1, 1}, false, 0, {}},
        // Clockwise from twelve o'clock: centre, top middle, the corners passed, the sweep's end on the edge.
        GeometryCase{"RadialQuarter",
                     kRadial,
                     kCentre,
                     {1, 1},
                     false,
                     25,
                     {{50, 50}, {50, 100}, {100, 100}, {100, 50}}},
        GeometryCase{"RadialHalf",
                     kRadial,
                     kCentre,
                     {1, 1},
                     false,
                     50,
                     {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {50, 0}}},
        GeometryCase{"RadialFull",
                     kRadial,
                     kCentre,
                     {1, 1},
                     false,
                     100,
                     {{50, 50}, {50, 100}, {100, 100}, {100, 0}, {0, 0}, {0, 100}, {50, 100}}},
        GeometryCase{"RadialQuarterReversed",
                     kRadial,
                     kCentre,
                     {1, 1},
                     true,
                     25,
                     {{50, 50}, {50, 100}, {0, 100}, {0, 50}}},
        GeometryCase{
            "RadialAroundACorner", kRadial, {0, 0}, {1, 1}, false, 12.5f, {{0, 0}, {0, 100}, {100, 100}}},
        GeometryCase{"BarEmpty", kBar, {0, 0}, {1, 0}, false, 0, {}},
        // Quad order: bottom left, bottom right, top left, top right.
        GeometryCase{
            "BarFromTheLeftQuarter", kBar, {0, 0}, {1, 0}, false, 25, {{0, 0}, {25, 0}, {0, 100}, {25, 100}}},
        GeometryCase{
            "BarFromTheLeftHalf", kBar, {0, 0}, {1, 0}, false, 50, {{0, 0}, {50, 0}, {0, 100}, {50, 100}}},
        GeometryCase{"BarFull", kBar, {0, 0}, {1, 0}, false, 100, {{0, 0}, {100, 0}, {0, 100}, {100, 100}}},
        GeometryCase{"BarFromTheTopQuarter",
                     kBar,
                     {0, 1},
                     {0, 1},
                     false,
                     25,
                     {{0, 75}, {100, 75}, {0, 100}, {100, 100}}},
        GeometryCase{"BarFromTheLeftReversed",
                     kBar,
                     {0, 0},
                     {1, 0},
                     true,
                     25,
                     {{75, 0}, {100, 0}, {75, 100}, {100, 100}}},
        GeometryCase{
            "BarFromTheMiddle", kBar, kCentre, {1, 0}, false, 50, {{25, 0}, {75, 0}, {25, 100}, {75, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

class ProgressTimerTest : public ::testing::Test {
protected:
    mivel::test::Harness harness_;
};

// The sprite shows the right half of a 200 x 100 texture, so u must run from 0.5 to 1 and not from
// 0 to 1. No type is set: the four vertices are those of the default radial fan at 25 percent.
// Both points checked lie at mid height, so the test does not depend on which way v runs.
TEST_F(ProgressTimerTest, TakesTextureCoordinatesFromTheSpritesRectangle) {
    Sprite* sprite =
        Sprite::createWithTexture(solidTexture(200, 100, {255, 255, 255, 255}), {100, 0, 100, 100});
    ProgressTimer* timer = ProgressTimer::create(sprite);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->getContentSize(), Size(100, 100));
    timer->setPercentage(25);
    const std::vector<Vertex>& v = timer->getVertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_TRUE(v[0].uv.fuzzyEquals({0.75f, 0.5f}, 1e-5f));  // the centre of the right half
    // The sweep's end at (100, 50), on the right edge of the sprite and of the texture.
    EXPECT_TRUE(v[3].uv.fuzzyEquals({1.0f, 0.5f}, 1e-5f));
}

// Each frame clears the backend's list, so every check sees only the draw calls of the frame just
// drawn.
TEST_F(ProgressTimerTest, DrawsAFanAsTrianglesAndABarAsOneQuad) {
    ProgressTimer* timer =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(100, 100, {255, 255, 255, 255})));
    ASSERT_NE(timer, nullptr);
    timer->setAnchorPoint({0, 0});
    timer->setOpacity(128);
    CapturingBackend& backend = useCapturingRenderer();

    timer->setPercentage(50);  // five fan points: three triangles
    drawFrame(*timer);
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0].vertices.size(), 9u);
    // White at opacity 128 comes out with its colour channels scaled too, so the vertex colour is
    // premultiplied by alpha.
    EXPECT_EQ(backend.draws[0].vertices[0].color, (Color4B{128, 128, 128, 128}));

    // Changing the type alone must rebuild the outline; the percentage stays at 50. The bar's four
    // corners become two triangles, hence six vertices.
    timer->setType(ProgressTimer::Type::Bar);
    drawFrame(*timer);
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0].vertices.size(), 6u);

    // An empty outline must issue no draw call, not one without vertices.
    timer->setPercentage(0);
    drawFrame(*timer);
    EXPECT_TRUE(backend.draws.empty());
}

// The action starts from the timer's current value: halfway from 20 to 100 is 60, and the bounds
// leave room for how the harness divides time. Starting from zero would give only about 50.
TEST_F(ProgressTimerTest, ProgressActionsDriveThePercentage) {
    ProgressTimer* timer =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(10, 10, {255, 255, 255, 255})));
    ASSERT_NE(timer, nullptr);
    harness_.scene()->addChild(timer);
    timer->setPercentage(20);
    timer->runAction(ProgressTo::create(1.0f, 100));
    harness_.advance(0.5);
    EXPECT_GT(timer->getPercentage(), 50);
    EXPECT_LT(timer->getPercentage(), 70);
    // Runs to 1.1 s in all, past the action's end, so the value must settle on the target without
    // overshooting.
    harness_.advance(0.6);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 100);
}

// Out-of-range values are pulled to the nearest limit and not rejected, 140 becoming 100 and -3
// becoming 0. The midpoint is limited on each axis separately, so one call tests the upper limit
// on x and the lower one on y. A null sprite gives a null timer.
TEST_F(ProgressTimerTest, ClampsItsSettingsAndNeedsASprite) {
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    ProgressTimer* timer =
        ProgressTimer::create(Sprite::createWithTexture(solidTexture(10, 10, {255, 255, 255, 255})));
    ASSERT_NE(timer, nullptr);
    timer->setPercentage(140);
    EXPECT_EQ(timer->getPercentage(), 100);
    timer->setPercentage(-3);
    EXPECT_EQ(timer->getPercentage(), 0);
    timer->setMidpoint({2, -1});
    EXPECT_EQ(timer->getMidpoint(), Vec2(1, 0));
}

}  // namespace
}  // namespace eng::testing
