// Render textures capture what is drawn into them, read back upright, and survive a trip through PNG and
// JPEG.
#include <gtest/gtest.h>

#include "platform/engine/data/Image.h"
#include "platform/engine/render/LayerColor.h"
#include "platform/engine/render/RenderTexture.h"
#include "platform/engine/render/Sprite.h"
#include "tests/engine/gl/PixelTest.h"

namespace eng::testing {
namespace {

using RenderTexturePixels = PixelTest;

// A 16 x 12 render texture cleared to blue with a 4 x 4 red square at texture pixel (2, 3).
RenderTexture* capture() {
    RenderTexture* rt = RenderTexture::create(16, 12);
    rt->beginWithClear(0, 0, 1, 1);
    Sprite* square = Sprite::createWithTexture(solidTexture(4, 4, kRed));
    square->setAnchorPoint({0, 0});
    square->setPosition(2, 3);
    rt->drawNode(square);
    rt->end();
    return rt;
}

Image expectedCapture() {
    return ExpectedImage(16, 12, kBlue).fill(2, 3, 4, 4, kRed).image();
}

TEST_F(RenderTexturePixels, NewImageIsUpright) {
    RenderTexture* rt = capture();
    expectImage(rt->newImage(), expectedCapture(), 0);
}

TEST_F(RenderTexturePixels, PngRoundTripKeepsThePixels) {
    RenderTexture* rt = capture();
    std::string path = outputFolder() + "capture-roundtrip.png";
    ASSERT_TRUE(rt->saveToFile(path));
    Image loaded;
    ASSERT_TRUE(loaded.initWithFile(path));
    expectImage(loaded, expectedCapture(), 0);
}

TEST_F(RenderTexturePixels, JpegRoundTripIsClose) {
    RenderTexture* rt = capture();
    std::string path = outputFolder() + "capture-roundtrip.jpg";
    ASSERT_TRUE(rt->saveToFile(path));
    Image loaded;
    ASSERT_TRUE(loaded.initWithFile(path));
    // JPEG smears the hard edges a little; the middles of the flat areas stay close.
    Image expected = expectedCapture();
    auto at = [](const Image& im, int x, int worldY) {
        size_t row = size_t(im.height() - 1 - worldY);
        const uint8_t* p = im.pixels().data() + (row * size_t(im.width()) + size_t(x)) * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    for (auto [x, y] : {std::pair{3, 4}, std::pair{12, 9}, std::pair{14, 1}}) {
        Color4B got = at(loaded, x, y), want = at(expected, x, y);
        EXPECT_NEAR(got.r, want.r, 40) << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 40) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 40) << x << "," << y;
    }
}

TEST_F(RenderTexturePixels, ItsSpriteShowsTheCaptureUpright) {
    RenderTexture* rt = capture();
    rt->setPosition(30, 20);  // the picture is centred there: [22, 38) x [14, 26)
    scene()->addChild(rt);
    ExpectedImage expected(kWidth, kHeight, kBlack);
    expected.fill(22, 14, 16, 12, kBlue).fill(24, 17, 4, 4, kRed);
    expectImage(frame(), expected.image(), 0);
}

TEST_F(RenderTexturePixels, DrawingBetweenFramesAddsToTheTexture) {
    RenderTexture* rt = capture();
    rt->retain();
    frame();
    // An eraser as the game uses it: (zero, one minus source alpha) clears where it is drawn.
    Sprite* eraser = Sprite::createWithTexture(solidTexture(4, 4, {255, 255, 255, 255}));
    eraser->setAnchorPoint({0, 0});
    eraser->setPosition(2, 3);
    eraser->setBlendFunc({gl::kZero, gl::kOneMinusSrcAlpha});
    rt->begin();
    rt->drawNode(eraser);
    rt->end();
    frame();
    expectImage(rt->newImage(), ExpectedImage(16, 12, kBlue).fill(2, 3, 4, 4, {0, 0, 0, 0}).image(), 0);
    rt->release();
}

TEST_F(RenderTexturePixels, ScreenCaptureMatchesTheFrame) {
    auto* layer = LayerColor::create(kRed, 10, 5);
    layer->setPosition(3, 40);
    scene()->addChild(layer);
    Image screen = frame();
    expectImage(screen, ExpectedImage(kWidth, kHeight, kBlack).fill(3, 40, 10, 5, kRed).image(), 0);
    // Capturing the scene into a render texture of the frame's size gives the same picture.
    RenderTexture* rt = RenderTexture::create(kWidth, kHeight);
    rt->beginWithClear(0, 0, 0, 1);
    rt->drawNode(scene());
    rt->end();
    expectImage(rt->newImage(), screen, 0);
}

}  // namespace
}  // namespace eng::testing
