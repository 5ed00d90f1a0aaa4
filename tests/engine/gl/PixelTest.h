// The fixture of the pixel tests: a small frame rendered by the GL backend on a headless EGL context, and
// pictures compared channel by channel.
//
// Expected pictures are built the way the tests think about them: a fill colour and rectangles in world
// points (origin bottom left). On a mismatch the actual and a difference picture (the absolute channel
// differences, opaque) are written under the build folder, test-output/engine_gl/, and the test fails with
// the first wrong pixel. Without an EGL context the tests are skipped with the reason.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/gl/GLBackend.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Scene.h"
#include "tests/support/Harness.h"

namespace eng::testing {

// A picture to compare against, in world coordinates of a frame of the given size.
class ExpectedImage {
public:
    ExpectedImage(int width, int height, Color4B fill);
    // Fills world rectangle [x, x + w) x [y, y + h).
    ExpectedImage& fill(int x, int y, int w, int h, Color4B colour);
    const Image& image() const { return image_; }

private:
    Image image_;
};

// Colours the pictures are drawn in.
constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

// A texture of one colour, straight from pixels (autoreleased).
Texture2D* solidTexture(int w, int h, Color4B colour);
// The RGBA bytes of rows of colours, top row first.
std::vector<uint8_t> rgbaOf(const std::vector<std::vector<Color4B>>& rows);

class PixelTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;

    void SetUp() override;
    void TearDown() override;

    Scene* scene() const { return harness_->scene(); }
    GLBackend& gl() const { return *backend_; }
    Renderer& renderer() const;
    // Runs one frame and reads the screen back.
    Image frame();
    // Every channel of every pixel within `tolerance`; writes the pictures on failure.
    void expectImage(const Image& actual, const Image& expected, int tolerance);
    // The folder failure pictures go to, created on demand.
    static std::string outputFolder();

private:
    std::unique_ptr<mivel::test::Harness> harness_;
    GLBackend* backend_ = nullptr;  // owned by the director's renderer
};

}  // namespace eng::testing
