// PixelTest and ExpectedImage: the headless frame, filling expected pictures, and writing actual and diff
// images when a comparison fails.
#include "tests/engine/gl/PixelTest.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/engine/render/Texture2D.h"
#include "platform/engine/scene/Director.h"

namespace eng::testing {

// Supports the pixel tests in three parts: building expected pictures, running a frame on a
// headless GL backend, and comparing the two. SetUp installs the backend in the shared Director
// and TearDown swaps in a plain renderer, so the context lives only as long as one test. Both
// pictures are RGBA bytes with the top row first, while coordinates given by and reported to tests
// count y from the bottom.
ExpectedImage::ExpectedImage(int width, int height, Color4B fill) {
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = fill.r, rgba[i + 1] = fill.g, rgba[i + 2] = fill.b, rgba[i + 3] = fill.a;
    }
    image_.initWithRgba(std::move(rgba), width, height, true);
}

ExpectedImage& ExpectedImage::fill(int x, int y, int w, int h, Color4B colour) {
    int width = image_.width(), height = image_.height();
    // Clamping both ends lets a rectangle reach past the picture; one entirely outside draws
    // nothing.
    for (int wy = std::max(y, 0); wy < std::min(y + h, height); ++wy) {
        int row = height - 1 - wy;  // pictures are stored top row first
        for (int wx = std::max(x, 0); wx < std::min(x + w, width); ++wx) {
            uint8_t* p = image_.pixels().data() + (size_t(row) * size_t(width) + size_t(wx)) * 4;
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
        }
    }
    return *this;
}

void PixelTest::SetUp() {
    std::string error;
    std::unique_ptr<GLBackend> backend = GLBackend::createHeadless(&error);
    // The skip returns from SetUp with harness_ still null, which is what TearDown tests for.
    if (!backend) GTEST_SKIP() << "no headless GL ES 2.0 context through EGL on this machine: " << error;
    // Design and frame size are equal, so one world point is one pixel.
    harness_ = std::make_unique<mivel::test::Harness>(
        HeadlessOptions{.frameSize = {kWidth, kHeight}, .designSize = {kWidth, kHeight}});
    // The raw pointer must be taken before the move, which leaves backend empty.
    backend_ = backend.get();
    Director::getInstance().setRenderer(std::make_unique<Renderer>(std::move(backend)));
}

void PixelTest::TearDown() {
    if (!harness_) return;
    // Nodes of the scene may hold textures the backend uploaded; the scene goes first, then the context.
    harness_.reset();
    // Replacing the renderer destroys the backend it owned, so backend_ would dangle if it were
    // not cleared next.
    Director::getInstance().setRenderer(std::make_unique<Renderer>());
    backend_ = nullptr;
}

Renderer& PixelTest::renderer() const {
    return Director::getInstance().getRenderer();
}

Image PixelTest::frame() {
    harness_->step();
    return renderer().readPixels();
}

Texture2D* solidTexture(int w, int h, Color4B colour) {
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = colour.r, rgba[i + 1] = colour.g, rgba[i + 2] = colour.b, rgba[i + 3] = colour.a;
    }
    return Texture2D::createWithPixels(w, h, std::move(rgba), true);
}

std::vector<uint8_t> rgbaOf(const std::vector<std::vector<Color4B>>& rows) {
    std::vector<uint8_t> rgba;
    for (const auto& row : rows) {
        for (Color4B c : row)
            rgba.insert(rgba.end(), {c.r, c.g, c.b, c.a});
    }
    return rgba;
}

std::string PixelTest::outputFolder() {
    std::string folder = MIVEL_BINARY_DIR "/test-output/engine_gl/";
    std::filesystem::create_directories(folder);
    return folder;
}

void PixelTest::expectImage(const Image& actual, const Image& expected, int tolerance) {
    // Equal sizes must be established first, since both pixel arrays are read with the same index
    // below.
    ASSERT_EQ(actual.width(), expected.width());
    ASSERT_EQ(actual.height(), expected.height());
    const auto& a = actual.pixels();
    const auto& e = expected.pixels();
    std::vector<uint8_t> diff(a.size());
    // The array size stands for "no bad pixel", as no real index can equal it.
    size_t firstBad = a.size();
    for (size_t i = 0; i < a.size(); i += 4) {
        bool bad = false;
        for (size_t k = 0; k < 4; ++k) {
            int d = std::abs(int(a[i + k]) - int(e[i + k]));
            // Alpha is stored as opaque to keep the difference picture visible, but a wrong alpha
            // still marks the pixel as bad.
            diff[i + k] = k == 3 ? 255 : uint8_t(d);
            bad = bad || d > tolerance;
        }
        if (bad && firstBad == a.size()) firstBad = i;
    }
    if (firstBad == a.size()) return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised test names contain slashes, which would otherwise be taken as folders.
    std::replace(name.begin(), name.end(), '/', '_');
    std::string base = outputFolder() + name;
    actual.saveToFile(base + "-actual.png");
    expected.saveToFile(base + "-expected.png");
    Image diffImage;
    diffImage.initWithRgba(std::move(diff), actual.width(), actual.height());
    diffImage.saveToFile(base + "-diff.png");
    size_t px = firstBad / 4;
    // For pixel 700 at width 64, x is 60 and row is 10; at height 48 it is reported as world (60,
    // 37).
    int x = int(px % size_t(actual.width())), row = int(px / size_t(actual.width()));
    std::ostringstream what;
    // Channels are cast to int because a stream prints uint8_t as a character.
    what << "first wrong pixel at world (" << x << ", " << actual.height() - 1 - row << "): actual ("
         << int(a[firstBad]) << ", " << int(a[firstBad + 1]) << ", " << int(a[firstBad + 2]) << ", "
         << int(a[firstBad + 3]) << "), expected (" << int(e[firstBad]) << ", " << int(e[firstBad + 1])
         << ", " << int(e[firstBad + 2]) << ", " << int(e[firstBad + 3]) << "); pictures in " << base
         << "-*.png";
    ADD_FAILURE() << what.str();
}

}  // namespace eng::testing
