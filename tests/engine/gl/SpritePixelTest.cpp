// Sprites land on the pixels their position, anchor, rectangle, flips and frames say.
#include <gtest/gtest.h>

#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/SpriteFrame.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

// A texture from rows of colours, top row first.
Texture2D* textureOf(const std::vector<std::vector<Color4B>>& rows) {
    Texture2D* texture =
        Texture2D::createWithPixels(int(rows[0].size()), int(rows.size()), rgbaOf(rows), true);
    texture->setAliasTexParameters();  // scaled up, each texel stays one flat square
    return texture;
}

using SpritePixels = PixelTest;

TEST_F(SpritePixels, DrawsAtItsPositionWithItsAnchor) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(8, 6, kRed));
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(20, 10);  // anchor at the centre: covers [16, 24) x [7, 13)
    scene()->addChild(sprite);
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).fill(16, 7, 8, 6, kRed).image(), 0);
}

TEST_F(SpritePixels, ScaleAndTextureRectChooseWhatShows) {
    // Left half red, right half blue; the rectangle keeps only the blue half, scaled up four times.
    Texture2D* texture = textureOf({{kRed, kRed, kBlue, kBlue}, {kRed, kRed, kBlue, kBlue}});
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(2, 0, 2, 2));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(5, 5);
    sprite->setScale(4);
    scene()->addChild(sprite);
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).fill(5, 5, 8, 8, kBlue).image(), 0);
}

struct FlipCase {
    const char* name;
    bool flipX, flipY;
    Color4B topLeft, topRight, bottom;  // the sprite shows a top row of two colours over a green bottom row
    bool bottomOnTop;
};

class SpriteFlips : public PixelTest, public ::testing::WithParamInterface<FlipCase> {};

TEST_P(SpriteFlips, MirrorThePicture) {
    const FlipCase& c = GetParam();
    Texture2D* texture = textureOf({{kRed, kBlue}, {kGreen, kGreen}});
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(10, 10);
    sprite->setScale(8);
    sprite->setFlippedX(c.flipX);
    sprite->setFlippedY(c.flipY);
    scene()->addChild(sprite);
    int topY = c.bottomOnTop ? 10 : 18, bottomY = c.bottomOnTop ? 18 : 10;
    ExpectedImage expected(kWidth, kHeight, kBlack);
    expected.fill(10, topY, 8, 8, c.topLeft)
        .fill(18, topY, 8, 8, c.topRight)
        .fill(10, bottomY, 16, 8, c.bottom);
    expectImage(frame(), expected.image(), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SpriteFlips,
                         ::testing::Values(FlipCase{"none", false, false, kRed, kBlue, kGreen, false},
                                           FlipCase{"x", true, false, kBlue, kRed, kGreen, false},
                                           FlipCase{"y", false, true, kRed, kBlue, kGreen, true},
                                           FlipCase{"both", true, true, kBlue, kRed, kGreen, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpritePixels, RotatedFrameShowsUpright) {
    // The picture is 4 x 2: top row red, red, blue, blue over a green row. A sheet stores it a quarter turn
    // clockwise, as 2 x 4 pixels: its top row becomes the right column.
    Texture2D* sheet = textureOf({{kGreen, kRed}, {kGreen, kRed}, {kGreen, kBlue}, {kGreen, kBlue}});
    SpriteFrame* frame = SpriteFrame::create(sheet, Rect(0, 0, 4, 2), true, {}, Size(4, 2));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(4, 2));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(8, 8);
    sprite->setScale(4);
    scene()->addChild(sprite);
    ExpectedImage expected(kWidth, kHeight, kBlack);
    expected.fill(8, 12, 8, 4, kRed).fill(16, 12, 8, 4, kBlue).fill(8, 8, 16, 4, kGreen);
    expectImage(this->frame(), expected.image(), 0);
}

TEST_F(SpritePixels, TrimmedFrameSitsAtItsOffset) {
    // A 4 x 4 picture trimmed to its 2 x 2 top-right corner: the trimmed centre lies (1, 1) from the centre.
    SpriteFrame* frame =
        SpriteFrame::create(solidTexture(2, 2, kRed), Rect(0, 0, 2, 2), false, {1, 1}, Size(4, 4));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(30, 20);
    sprite->setScale(2);
    scene()->addChild(sprite);
    expectImage(this->frame(), ExpectedImage(kWidth, kHeight, kBlack).fill(34, 24, 4, 4, kRed).image(), 0);
}

TEST_F(SpritePixels, OpacityAndColourTintThePicture) {
    Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 4, {255, 255, 255, 255}));
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(0, 0);
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    scene()->addChild(sprite);
    // Premultiplied: colour times opacity, over opaque black.
    expectImage(frame(), ExpectedImage(kWidth, kHeight, kBlack).fill(0, 0, 4, 4, {128, 64, 0, 255}).image(),
                1);
}

}  // namespace
}  // namespace eng::testing
