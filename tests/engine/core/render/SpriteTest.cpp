// Sprites without GL: their quad (positions, texture coordinates, colours), blending, re-initialisation, the
// action hooks and what they submit.
#include <gtest/gtest.h>

#include "platform/engine/actions/Animate.h"
#include "platform/engine/actions/Animation.h"
#include "platform/engine/actions/InstantActions.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteFrame.h"
#include "platform/engine/scene/Scene.h"
#include "tests/engine/core/render/RenderFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

// Compares with a small tolerance because coordinates such as 4 / 20 have no exact float value,
// and the quad may reach them by another order of operations than the literal. `what` names the
// corner in a failure.
void expectVec(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5) << what;
}

// A frame as input, followed by the quad it must give. Node space has y pointing up, while v grows
// downwards from the top of the texture, so an unflipped whole picture has v = 1 at its bottom
// left and v = 0 at its top right.
struct GeometryCase {
    const char* name;
    Rect rect;  // in a 10 x 20 texture
    bool rotated;
    Vec2 offset;
    Size original;
    bool flipX, flipY;
    Vec2 bottomLeft, topRight;  // quad corners in node space
    Vec2 uvBottomLeft, uvTopRight;
    Vec2 uvBottomRight;  // tells rotation apart from flips
};

// The harness is a member, so it is set up before the test body creates any texture or sprite and
// is taken down after it.
class SpriteGeometry : public ::testing::TestWithParam<GeometryCase> {
protected:
    mivel::test::Harness harness_;
};

TEST_P(SpriteGeometry, QuadMatchesFrame) {
    const GeometryCase& c = GetParam();
    SpriteFrame* frame =
        SpriteFrame::create(solidTexture(10, 20, {}), c.rect, c.rotated, c.offset, c.original);
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    // The flips come after creation on purpose: the quad read below must follow the sprite's
    // current state, not the state it was created in.
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    // The content size is that of the untrimmed picture, even where the quad covers less. In the
    // trimmed cases it is 6 x 4 around a 2 x 2 quad, so layout doesn't shift when a sheet packer
    // cuts off empty borders.
    EXPECT_EQ(sprite->getContentSize(), c.original);
    const Quad& q = sprite->getQuad();
    // The trimmed rectangle is centred in the original and then moved by the offset. For
    // "trimmed", x starts at (6 - 2) / 2 + 1 = 3 and y at (4 - 2) / 2 - 1 = 0, giving (3, 0) to
    // (5, 2). Flipping in x mirrors the offset as well: (6 - 2) / 2 - 1 = 1, so the quad runs from
    // (1, 0) to (3, 2).
    expectVec(q.bl.position, c.bottomLeft, "bottom-left position");
    expectVec(q.tr.position, c.topRight, "top-right position");
    expectVec(q.bl.uv, c.uvBottomLeft, "bottom-left uv");
    expectVec(q.tr.uv, c.uvTopRight, "top-right uv");
    // Two opposite corners are not enough. "rotated" has (0, 0) at the bottom left and (0.2, 0.2)
    // at the top right, just as a vertically flipped 2 x 4 rectangle would. The bottom-right
    // corner settles it: (0, 0.2) when rotated, (0.2, 0) when flipped.
    expectVec(q.br.uv, c.uvBottomRight, "bottom-right uv");
}

// Texture coordinates are texels divided by the 10 x 20 texture. For "subRect", u runs from 5 / 10
// = 0.5 to 10 / 10 = 1, and v from 10 / 20 = 0.5 at the top to 15 / 20 = 0.75 at the bottom. For
// "rotated", the 4 x 2 picture takes up 2 texels across and 4 down, so both u and v end at 0.2.
// Flips of a whole picture swap u or v between corners and leave the positions alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, SpriteGeometry,
    ::testing::Values(GeometryCase{"whole",
                                   {0, 0, 10, 20},
                                   false,
                                   {},
                                   {10, 20},
                                   false,
                                   false,
                                   {0, 0},
                                   {10, 20},
                                   {0, 1},
                                   {1, 0},
                                   {1, 1}},
                      GeometryCase{"subRect",
                                   {5, 10, 5, 5},
                                   false,
                                   {},
                                   {5, 5},
                                   false,
                                   false,
                                   {0, 0},
                                   {5, 5},
                                   {0.5f, 0.75f},
                                   {1, 0.5f},
                                   {1, 0.75f}},
                      GeometryCase{"flipX",
                                   {0, 0, 10, 20},
                                   false,
                                   {},
                                   {10, 20},
                                   true,
                                   false,
                                   {0, 0},
                                   {10, 20},
                                   {1, 1},
                                   {0, 0},
                                   {0, 1}},
                      GeometryCase{"flipY",
                                   {0, 0, 10, 20},
                                   false,
                                   {},
                                   {10, 20},
                                   false,
                                   true,
                                   {0, 0},
                                   {10, 20},
                                   {0, 0},
                                   {1, 1},
                                   {1, 0}},
                      // 4 x 2 picture stored turned: it occupies 2 x 4 texels at (0, 0).
                      GeometryCase{"rotated",
                                   {0, 0, 4, 2},
                                   true,
                                   {},
                                   {4, 2},
                                   false,
                                   false,
                                   {0, 0},
                                   {4, 2},
                                   {0, 0},
                                   {0.2f, 0.2f},
                                   {0, 0.2f}},
                      // Trimmed 2 x 2 inside 6 x 4, its centre (1, -1) from the original's: lower right.
                      GeometryCase{"trimmed",
                                   {0, 0, 2, 2},
                                   false,
                                   {1, -1},
                                   {6, 4},
                                   false,
                                   false,
                                   {3, 0},
                                   {5, 2},
                                   {0, 0.1f},
                                   {0.2f, 0},
                                   {0.2f, 0.1f}},
                      GeometryCase{"trimmedFlipX",
                                   {0, 0, 2, 2},
                                   false,
                                   {1, -1},
                                   {6, 4},
                                   true,
                                   false,
                                   {1, 0},
                                   {3, 2},
                                   {0.2f, 0.1f},
                                   {0, 0},
                                   {0, 0.1f}}),
    [](const auto& info) { return std::string(info.param.name); });

class SpriteTest : public ::testing::Test {
protected:
    mivel::test::Harness harness_;
};

TEST_F(SpriteTest, ColourIsPremultipliedForPremultipliedTextures) {
    Sprite* premultiplied = Sprite::createWithTexture(solidTexture(2, 2, {}, true));
    Sprite* straight = Sprite::createWithTexture(solidTexture(2, 2, {}, false));
    for (Sprite* s : {premultiplied, straight}) {
        s->setColor({200, 100, 50});
        s->setOpacity(128);
    }
    // Each channel is scaled by opacity / 255: 200 * 128 / 255 is about 100.4 and becomes 100, 100
    // becomes 50, and 50 becomes 25. Alpha itself stays 128. The straight texture keeps the colour
    // as it was set.
    EXPECT_EQ(premultiplied->getQuad().tl.color, (Color4B{100, 50, 25, 128}));
    EXPECT_EQ(straight->getQuad().tl.color, (Color4B{200, 100, 50, 128}));
    // The blend function has to match the way the colour was prepared. Multiplying by alpha in
    // both the vertex colour and the blend would darken the sprite, and doing it in neither would
    // leave it too bright.
    EXPECT_EQ(premultiplied->getBlendFunc(), BlendFunc::alphaPremultiplied());
    EXPECT_EQ(straight->getBlendFunc(), BlendFunc::alphaNonPremultiplied());
}

TEST_F(SpriteTest, CascadedOpacityReachesTheQuad) {
    auto* parent = Node::create();
    // The parent's opacity reaches its children only through this switch, so the test turns it on
    // before setting the opacity.
    parent->setCascadeOpacityEnabled(true);
    Sprite* sprite = Sprite::createWithTexture(solidTexture(2, 2, {}, false));
    parent->addChild(sprite);
    parent->setOpacity(51);
    // The sprite's own opacity is still 255, so the result is 51 * 255 / 255 = 51. No frame is run
    // in between: the quad must already show the inherited value when it is read.
    EXPECT_EQ(sprite->getQuad().bl.color.a, 51);
}

TEST_F(SpriteTest, ExplicitBlendSurvivesANewTexture) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(2, 2, {}));
    sprite->setBlendFunc({gl::kDstColor, gl::kSrcColor});
    // The new texture has straight alpha, so an automatic choice would now switch to the
    // non-premultiplied blend. A blend set by hand must win over that.
    sprite->setTexture(solidTexture(4, 4, {}, false));
    EXPECT_EQ(sprite->getBlendFunc(), (BlendFunc{gl::kDstColor, gl::kSrcColor}));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 2, 2));  // a sprite that had a texture keeps its rectangle
}

TEST_F(SpriteTest, TextureOnAnEmptySpriteTakesItsWholeRectangle) {
    Sprite* sprite = Sprite::create();
    EXPECT_EQ(sprite->getContentSize(), Size());
    // With no texture before, there is no rectangle worth keeping, so the sprite takes the new
    // texture's full 6 x 3. This is the counterpart of the previous test, where the old rectangle
    // stays.
    sprite->setTexture(solidTexture(6, 3, {}));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 6, 3));
    EXPECT_EQ(sprite->getContentSize(), Size(6, 3));
}

TEST_F(SpriteTest, ReinitialisingKeepsPlacementAndChildren) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(2, 2, {}));
    sprite->setPosition(10, 20);
    sprite->setScale(3);
    sprite->setRotation(45);
    sprite->setTag(7);
    sprite->addChild(Node::create());
    // From here on the values are ones that initialising again must reset; those set above must
    // survive it.
    sprite->setAnchorPoint({0, 1});
    sprite->setOpacity(10);
    sprite->setFlippedX(true);
    // Runs on a sprite already in use. Position, scale, rotation, tag and children stay, while
    // anchor point, opacity and flip go back to their defaults and the size comes from the new
    // texture. Code that reuses a sprite this way has to set the latter group again.
    ASSERT_TRUE(sprite->initWithTexture(solidTexture(8, 4, {})));
    EXPECT_EQ(sprite->getPosition(), Vec2(10, 20));
    EXPECT_EQ(sprite->getScale(), 3);
    EXPECT_EQ(sprite->getRotation(), 45);
    EXPECT_EQ(sprite->getTag(), 7);
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getOpacity(), 255);
    EXPECT_FALSE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
}

TEST_F(SpriteTest, DrawSubmitsOneWorldQuadAtItsGlobalZ) {
    // The renderer must be swapped before the step below, since the backend only sees frames drawn
    // after that.
    NullBackend& backend = useNullRenderer();
    Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 2, {}));
    sprite->setPosition(100, 50);
    sprite->setGlobalZOrder(3);
    auto* other = Sprite::createWithTexture(solidTexture(1, 1, {}));
    harness_.scene()->addChild(sprite);
    harness_.scene()->addChild(other);  // drawn first: global z 0 < 3
    harness_.step();
    ASSERT_EQ(backend.draws().size(), 2u);
    // Index 1 although this sprite was added first: global z decides the order before the order in
    // the scene does. Its four vertices are the corners of one quad.
    EXPECT_EQ(backend.draws()[1].texture, sprite->getTexture());
    EXPECT_EQ(backend.draws()[1].vertexCount, 4u);
    // The director is shared through getInstance(), so a plain renderer is put back for whatever
    // runs next. Read the backend before this line, not after it.
    Director::getInstance().setRenderer(std::make_unique<Renderer>());
}

TEST_F(SpriteTest, AnimateShowsFramesAndFlipActionsFlip) {
    Texture2D* texture = solidTexture(4, 4, {});
    // Held as Ref pointers because that is what Animation::create() is given. The static_cast
    // further down is valid because both elements were created as SpriteFrame.
    std::vector<Ref*> frames = {SpriteFrame::create(texture, Rect(0, 0, 2, 2)),
                                SpriteFrame::create(texture, Rect(2, 2, 2, 2))};
    Animation* animation = Animation::create(frames, 0.1f);
    Sprite* sprite = Sprite::createWithTexture(texture);
    harness_.scene()->addChild(sprite);
    sprite->runAction(Animate::create(animation));
    sprite->runAction(FlipX::create(true));
    // At 0.1 s a frame, the second one shows from 0.1 to 0.2 s. 0.15 s falls in its middle, which
    // leaves room for small timing differences and stops before the animation ends. The flip is
    // instant, so it is done by then too.
    harness_.advance(0.15);
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 2, 2, 2));
    EXPECT_TRUE(sprite->isFrameDisplayed(static_cast<SpriteFrame*>(frames[1])));
    EXPECT_TRUE(sprite->isFlippedX());
}

TEST_F(SpriteTest, UntexturedSpriteDrawsItsRectangleInItsColour) {
    NullBackend& backend = useNullRenderer();
    Sprite* sprite = Sprite::create();
    // An empty sprite has no size, so it needs a rectangle of its own before there is anything to
    // draw.
    sprite->setTextureRect(Rect(0, 0, 5, 5));
    harness_.scene()->addChild(sprite);
    harness_.step();
    ASSERT_EQ(backend.draws().size(), 1u);
    EXPECT_EQ(backend.draws()[0].texture, nullptr);
    // Without a texture there is nothing to sample, so the draw must use the program that works
    // from position and colour alone.
    EXPECT_EQ(backend.draws()[0].program,
              ProgramRegistry::getInstance().idFor(ProgramRegistry::kPositionColour));
    Director::getInstance().setRenderer(std::make_unique<Renderer>());
}

}  // namespace
}  // namespace eng::testing
