// Nine-slice sprites: the cells for cap insets and sizes, plain stretching, texture coordinates of rotated
// frames, and the colour and opacity the cells are drawn in.
#include <gtest/gtest.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/render/Scale9Sprite.h"
#include "platform/engine/render/Sprite.h"
#include "tests/engine/core/render/RenderFixtures.h"
#include "tests/engine/core/render/media/MediaFixtures.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

// One axis of the expected grid: (start, size) of the three drawn spans and of the three picture spans, both
// listed in drawing order (left to right, bottom to top).
struct Axis {
    float drawn[3][2];
    float picture[3][2];
};

struct SliceCase {
    const char* name;
    Rect insets;
    Size size;
    Axis columns;
    Axis rows;
};

class Scale9Geometry : public ::testing::TestWithParam<SliceCase> {
protected:
    mivel::test::Harness harness_;
};

TEST_P(Scale9Geometry, CutsTheThirtyPixelPictureIntoNineCells) {
    const SliceCase& c = GetParam();
    Scale9Sprite* sprite =
        Scale9Sprite::createWithTexture(solidTexture(30, 30, {255, 255, 255, 255}), c.insets);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getOriginalSize(), Size(30, 30));
    sprite->setPreferredSize(c.size);

    std::vector<Scale9Sprite::Slice> slices = sprite->getSlices();
    ASSERT_EQ(slices.size(), 9u);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Scale9Sprite::Slice& s = slices[size_t(row * 3 + column)];
            SCOPED_TRACE(::testing::Message() << "row " << row << " column " << column);
            EXPECT_EQ(s.area, Rect(c.columns.drawn[column][0], c.rows.drawn[row][0],
                                   c.columns.drawn[column][1], c.rows.drawn[row][1]));
            EXPECT_EQ(s.picture, Rect(c.columns.picture[column][0], c.rows.picture[row][0],
                                      c.columns.picture[column][1], c.rows.picture[row][1]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Scale9Geometry,
    ::testing::Values(
        // Corners keep 10 pixels; the centre stretches to what is left.
        SliceCase{"EvenInsets",
                  {10, 10, 10, 10},
                  {100, 60},
                  {{{0, 10}, {10, 80}, {90, 10}}, {{0, 10}, {10, 10}, {20, 10}}},
                  {{{0, 10}, {10, 40}, {50, 10}}, {{20, 10}, {10, 10}, {0, 10}}}},
        // Insets are measured from the top left: the top row is 8 tall, the bottom one 12.
        SliceCase{"UnevenInsets",
                  {5, 8, 15, 10},
                  {60, 40},
                  {{{0, 5}, {5, 45}, {50, 10}}, {{0, 5}, {5, 15}, {20, 10}}},
                  {{{0, 12}, {12, 20}, {32, 8}}, {{18, 12}, {8, 10}, {0, 8}}}},
        // Narrower than both caps: they shrink to half and the centre column vanishes.
        SliceCase{"NarrowerThanCaps",
                  {10, 10, 10, 10},
                  {10, 60},
                  {{{0, 5}, {5, 0}, {5, 5}}, {{0, 10}, {10, 10}, {20, 10}}},
                  {{{0, 10}, {10, 40}, {50, 10}}, {{20, 10}, {10, 10}, {0, 10}}}},
        // No insets: the middle third each way.
        SliceCase{"EmptyInsetsMeanThirds",
                  {},
                  {90, 30},
                  {{{0, 10}, {10, 70}, {80, 10}}, {{0, 10}, {10, 10}, {20, 10}}},
                  {{{0, 10}, {10, 10}, {20, 10}}, {{20, 10}, {10, 10}, {0, 10}}}}),
    [](const auto& info) { return std::string(info.param.name); });

class Scale9SpriteTest : public ::testing::Test {
protected:
    mivel::test::Harness harness_;
};

TEST_F(Scale9SpriteTest, WithSlicingOffStretchesOneQuadOverTheContent) {
    Scale9Sprite* sprite =
        Scale9Sprite::createWithTexture(solidTexture(30, 20, {255, 255, 255, 255}), {5, 5, 5, 5});
    ASSERT_NE(sprite, nullptr);
    sprite->setScale9Enabled(false);
    sprite->setContentSize({100, 60});
    std::vector<Scale9Sprite::Slice> slices = sprite->getSlices();
    ASSERT_EQ(slices.size(), 1u);
    EXPECT_EQ(slices[0].area, Rect(0, 0, 100, 60));
    EXPECT_EQ(slices[0].picture, Rect(0, 0, 30, 20));
    EXPECT_EQ(sprite->getCapInsets(), Rect(5, 5, 5, 5));  // kept for when slicing comes back on
}

TEST_F(Scale9SpriteTest, ReadsRotatedFramesTheWaySpritesDo) {
    Texture2D* texture = solidTexture(64, 64, {255, 255, 255, 255});
    SpriteFrame* frame = SpriteFrame::create(texture, {10, 20, 30, 40}, true, {}, {30, 40});
    Scale9Sprite* nine = Scale9Sprite::createWithSpriteFrame(frame);
    Sprite* plain = Sprite::createWithSpriteFrame(frame);
    ASSERT_TRUE(nine && plain);
    nine->setScale9Enabled(false);
    nine->setAnchorPoint({0, 0});  // so drawn positions are node-space ones, like the sprite's quad
    EXPECT_EQ(nine->getContentSize(), Size(30, 40));

    CapturingBackend& backend = useCapturingRenderer();
    drawFrame(*nine);
    ASSERT_EQ(backend.draws.size(), 1u);
    const std::vector<Vertex>& v = backend.draws[0].vertices;  // bl, br, tl, tr, tl, br
    const Quad& expected = plain->getQuad();
    const Vertex* corners[4] = {&expected.bl, &expected.br, &expected.tl, &expected.tr};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(v[i].uv.fuzzyEquals(corners[i]->uv, 1e-6f)) << "corner " << i;
        EXPECT_TRUE(v[i].position.fuzzyEquals(corners[i]->position, 1e-4f)) << "corner " << i;
    }
}

TEST_F(Scale9SpriteTest, DrawsItsCellsInOneCallInTheCascadedColour) {
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor({255, 0, 255});
    Scale9Sprite* sprite =
        Scale9Sprite::createWithTexture(solidTexture(30, 30, {255, 255, 255, 255}), {10, 10, 10, 10});
    ASSERT_NE(sprite, nullptr);
    sprite->setAnchorPoint({0, 0});
    sprite->setContentSize({10, 60});  // the centre column has no width and is not drawn
    parent->addChild(sprite);

    CapturingBackend& backend = useCapturingRenderer();
    drawFrame(*parent);
    ASSERT_EQ(backend.draws.size(), 1u);
    EXPECT_EQ(backend.draws[0].vertices.size(), 6u * 6u);
    EXPECT_EQ(backend.draws[0].blend, BlendFunc::alphaPremultiplied());
    // Premultiplied: colour channels carry the opacity too.
    EXPECT_EQ(backend.draws[0].vertices[0].color, (Color4B{128, 0, 128, 128}));
    EXPECT_EQ(boundsOf(backend.draws[0].vertices), Rect(0, 0, 10, 60));
}

TEST_F(Scale9SpriteTest, GrayStateDrawsThroughTheGrayProgram) {
    Scale9Sprite* sprite = Scale9Sprite::createWithTexture(solidTexture(30, 30, {255, 255, 255, 255}));
    ASSERT_NE(sprite, nullptr);
    auto& backend = useNullRenderer();
    sprite->setState(Scale9Sprite::State::Gray);
    drawFrame(*sprite);
    ASSERT_EQ(backend.draws().size(), 1u);
    EXPECT_EQ(backend.draws()[0].program, ProgramRegistry::getInstance().idFor(Scale9Sprite::kGrayProgram));
    sprite->setState(Scale9Sprite::State::Normal);
    drawFrame(*sprite);
    EXPECT_NE(backend.draws()[0].program, ProgramRegistry::getInstance().idFor(Scale9Sprite::kGrayProgram));
}

TEST_F(Scale9SpriteTest, MissingPicturesFailCreation) {
    clearLogLines();
    EXPECT_EQ(Scale9Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_TRUE(logContains("no/such/picture.png"));
    EXPECT_EQ(Scale9Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_TRUE(logContains("no-such-frame"));
    // An empty one is harmless.
    Scale9Sprite* empty = Scale9Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->getSlices().empty());
    auto& backend = useNullRenderer();
    drawFrame(*empty);
    EXPECT_TRUE(backend.draws().empty());
}

}  // namespace
}  // namespace eng::testing
