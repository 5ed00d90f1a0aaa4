// Colour and gradient layers' corner colours, the fade transition's overlay, and clipping nodes' scissor
// boxes, checked through the null backend.
#include <gtest/gtest.h>

#include <array>

#include "platform/engine/render/ClippingRectangleNode.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/render/LayerGradient.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/scene/Scene.h"
#include "platform/engine/scene/Transition.h"
#include "tests/engine/core/render/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

// Exposes the protected corner colours.
struct GradientProbe : LayerGradient {
    std::array<Color4B, 4> corners() const {
        std::array<Color4B, 4> c;
        // Fills exactly four entries, in the corner order given at GradientCase::t.
        cornerColours(c.data());
        return c;
    }
};

struct GradientCase {
    // Becomes the suffix of the test's name through the lambda at the end of the instantiation, so
    // it must be unique and made of characters googletest accepts there.
    const char* name;
    Vec2 vector;
    bool compressed;
    // Fraction of the way from start to end at the corners bottom-left, bottom-right, top-left, top-right.
    float t[4];
};

class Gradients : public ::testing::TestWithParam<GradientCase> {
protected:
    mivel::test::Harness harness_;
};

TEST_P(Gradients, CornersFollowTheVector) {
    const GradientCase& c = GetParam();
    // Held by the creator's reference instead of the pool, hence the release() at the end.
    auto* layer = new GradientProbe();
    // Each channel runs as start + (end - start) * t. At t = 0.5 that gives red 100, green 50 and
    // alpha 155; the tolerance of 1 allows for rounding to bytes.
    ASSERT_TRUE(layer->initWithColor({0, 0, 0, 255}, {200, 100, 0, 55}, c.vector));
    layer->setCompressedInterpolation(c.compressed);
    auto corners = layer->corners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[size_t(i)].r, 200 * c.t[i], 1) << "corner " << i;
        EXPECT_NEAR(corners[size_t(i)].g, 100 * c.t[i], 1) << "corner " << i;
        EXPECT_NEAR(corners[size_t(i)].a, 255 + (55 - 255) * c.t[i], 1) << "corner " << i;
    }
    layer->release();
}

// The vector points from the start colour to the end colour with y upwards, so {0, -1} puts the
// end colour (t = 1) on the two bottom corners. A zero vector has no direction and yields the
// start colour at each corner.
INSTANTIATE_TEST_SUITE_P(
    Cases, Gradients,
    ::testing::Values(GradientCase{"down", {0, -1}, true, {1, 1, 0, 0}},
                      GradientCase{"right", {1, 0}, true, {0, 1, 0, 1}},
                      GradientCase{"diagonal", {1, 1}, true, {0, 0.5f, 0.5f, 1}},
                      // Uncompressed, a straight vector reaches only 1/2 +- 1/(2 sqrt 2) of the way.
                      GradientCase{"downUncompressed", {0, -1}, false, {0.8536f, 0.8536f, 0.1464f, 0.1464f}},
                      GradientCase{"none", {0, 0}, true, {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

class LayerTest : public ::testing::Test {
protected:
    mivel::test::Harness harness_;
};

TEST_F(LayerTest, GradientOpacitiesScaleWithTheNodesOpacity) {
    auto* layer = new GradientProbe();
    // No vector is passed, and the default runs from top to bottom: index 2 is a top corner and
    // takes the start colour, index 0 a bottom corner and takes the end colour.
    layer->initWithColor({10, 20, 30, 200}, {0, 0, 0, 100});
    // The node's opacity multiplies the gradient's own alphas: 200 becomes about 100 and 100 about
    // 50. The stored start colour keeps its value.
    layer->setOpacity(128);
    auto corners = layer->corners();
    EXPECT_NEAR(corners[2].a, 200 * 128 / 255.0, 1);  // top: start
    EXPECT_NEAR(corners[0].a, 100 * 128 / 255.0, 1);  // bottom: end
    EXPECT_EQ(layer->getStartColor(), (Color3B{10, 20, 30}));
    layer->release();
}

TEST_F(LayerTest, ColourLayerCoversTheWindowByDefault) {
    // The reference points into a backend owned by the director's renderer, so the draws must be
    // read before the setRenderer call at the end replaces it.
    NullBackend& backend = useNullRenderer();
    auto* layer = LayerColor::create({1, 2, 3, 4});
    EXPECT_EQ(layer->getContentSize(), Director::getInstance().getWinSize());
    // The fourth colour component becomes the node's opacity.
    EXPECT_EQ(layer->getOpacity(), 4);
    harness_.scene()->addChild(layer);
    harness_.step();
    ASSERT_EQ(backend.draws().size(), 1u);
    EXPECT_EQ(backend.draws()[0].blend, BlendFunc::alphaNonPremultiplied());
    Director::getInstance().setRenderer(std::make_unique<Renderer>());
}

TEST_F(LayerTest, FadeTransitionDrawsItsOverlayOverTheScene) {
    NullBackend& backend = useNullRenderer();
    harness_.scene()->addChild(Sprite::createWithTexture(solidTexture(2, 2, {})));
    // A quarter of the way into a one-second fade the outgoing scene is still the one on show, so
    // its sprite is drawn first and the overlay last.
    Director::getInstance().replaceScene(TransitionFade::create(1.0f, Scene::create()));
    harness_.advance(0.25);
    ASSERT_FALSE(backend.draws().empty());
    const auto& overlay = backend.draws().back();
    // The overlay is a plain coloured shape: no texture, and the position-colour program.
    EXPECT_EQ(overlay.texture, nullptr);
    EXPECT_EQ(overlay.program, ProgramRegistry::getInstance().idFor(ProgramRegistry::kPositionColour));
    EXPECT_EQ(backend.draws().size(), 2u);  // the outgoing scene's sprite, then the overlay
    Director::getInstance().setRenderer(std::make_unique<Renderer>());
}

TEST_F(LayerTest, ClippingNodeScissorsItsWorldRectangle) {
    NullBackend& backend = useNullRenderer();
    auto* holder = Node::create();
    holder->setPosition(100, 50);
    holder->setRotation(90);  // the box is the bounding box of the turned rectangle
    auto* clip = ClippingRectangleNode::create(Rect(0, 0, 40, 20));
    clip->addChild(LayerColor::create({255, 255, 255, 255}, 10, 10));
    holder->addChild(clip);
    harness_.scene()->addChild(holder);
    harness_.step();
    ASSERT_EQ(backend.draws().size(), 1u);
    // Turned by 90 degrees, the 40 x 20 rectangle covers x 0 to 20 and y -40 to 0 around the
    // holder. Adding the holder's position (100, 50) gives x 100 to 120 and y 10 to 50, which is
    // origin (100, 10) and size 20 x 40.
    EXPECT_EQ(backend.draws()[0].scissor, (ScissorState{true, {100, 10, 20, 40}}));
    clip->setClippingEnabled(false);
    // The backend's records start afresh with a frame, so index 0 below is the draw made after
    // clipping was switched off.
    harness_.step();
    EXPECT_FALSE(backend.draws()[0].scissor.enabled);
    Director::getInstance().setRenderer(std::make_unique<Renderer>());
}

}  // namespace
}  // namespace eng::testing
