// Images: PNG and JPEG round trips, premultiplication, files, and damaged or hostile data.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "tests/support/TempDir.h"

namespace eng {
namespace {

// A gradient with varying alpha, smooth enough for JPEG to keep close.
Image gradient(int w, int h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The divisors need w and h of at least 2. Alpha is x + y, at most 63 + 47 = 110 for
            // the sizes used here, so a pixel with alpha 255 can only come from a format that
            // dropped it.
            px.insert(px.end(),
                      {uint8_t(x * 255 / (w - 1)), uint8_t(y * 255 / (h - 1)), 128, uint8_t(x + y)});
        }
    }
    Image image;
    EXPECT_TRUE(image.initWithRgba(std::move(px), w, h));
    return image;
}

// The CRC-32 that PNG chunks carry, computed bit by bit.
// HugeDeclaredSizesAreRefusedBeforeAllocating needs it to give an edited header a matching
// checksum.
uint32_t crc32(const uint8_t* data, size_t size) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        c ^= data[i];
        // 0u - (c & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
    }
    return ~c;
}

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        clearLogLines();
    }
    void TearDown() override { setLogToStderr(true); }
};

TEST_F(ImageTest, PngRoundTripsExactlyWithAndWithoutAlphaAtEitherCompression) {
    // Width and height differ, so swapping them would show.
    Image source = gradient(37, 21);
    for (PngCompression compression : {PngCompression::Small, PngCompression::Fast}) {
        SCOPED_TRACE(compression == PngCompression::Fast ? "fast" : "small");
        auto withAlpha = source.encodePng(true, compression);
        auto opaque = source.encodePng(false, compression);
        ASSERT_TRUE(withAlpha && opaque);
        EXPECT_EQ(Image::detectFormat(withAlpha->data(), withAlpha->size()), Image::Format::Png);

        Image a;
        ASSERT_TRUE(a.initWithData(withAlpha->data(), withAlpha->size()));
        EXPECT_EQ(a.width(), 37);
        EXPECT_EQ(a.height(), 21);
        EXPECT_TRUE(a.hasAlpha());
        // PNG is lossless, so the bytes must match exactly, including the colour of pixels with
        // very low alpha.
        EXPECT_EQ(a.pixels(), source.pixels());

        Image b;
        ASSERT_TRUE(b.initWithData(opaque->data(), opaque->size()));
        EXPECT_FALSE(b.hasAlpha());
        ASSERT_EQ(b.pixels().size(), source.pixels().size());
        for (size_t i = 0; i < b.pixels().size(); ++i) {
            // Every fourth byte is alpha, which comes back as 255 when it was not stored. ASSERT
            // stops at the first wrong byte instead of reporting thousands.
            ASSERT_EQ(b.pixels()[i], i % 4 == 3 ? 255 : source.pixels()[i]) << i;
        }
    }
}

TEST_F(ImageTest, JpegRoundTripsCloselyAndIsOpaque) {
    Image source = gradient(64, 48);
    auto jpeg = source.encodeJpeg(95);
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(Image::detectFormat(jpeg->data(), jpeg->size()), Image::Format::Jpeg);
    Image image;
    ASSERT_TRUE(image.initWithData(jpeg->data(), jpeg->size()));
    ASSERT_EQ(image.width(), 64);
    ASSERT_EQ(image.height(), 48);
    EXPECT_FALSE(image.hasAlpha());
    int worst = 0;
    for (size_t i = 0; i < image.pixels().size(); ++i) {
        if (i % 4 == 3) {
            ASSERT_EQ(image.pixels()[i], 255);
        } else {
            // JPEG is lossy, so the largest colour error is bounded instead of asking for
            // equality. The source's colours are compared unscaled, which means encodeJpeg has to
            // drop the low alpha without multiplying it in.
            worst = std::max(worst, std::abs(image.pixels()[i] - source.pixels()[i]));
        }
    }
    EXPECT_LE(worst, 12);
}

TEST_F(ImageTest, PremultiplyScalesColourByAlphaOnce) {
    Image image;
    // Three pixels: half transparent, fully transparent and opaque. The products round to nearest:
    // 200 * 128 / 255 = 100.4 gives 100, and 1 * 128 / 255 = 0.502 gives 1, not 0.
    ASSERT_TRUE(image.initWithRgba({200, 100, 1, 128, 255, 255, 255, 0, 10, 20, 30, 255}, 3, 1));
    image.premultiplyAlpha();
    // The second call must change nothing; scaling again would take the first red from 100 to 50.
    image.premultiplyAlpha();
    EXPECT_TRUE(image.isPremultiplied());
    EXPECT_EQ(image.pixels(), (std::vector<uint8_t>{100, 50, 1, 128, 0, 0, 0, 0, 10, 20, 30, 255}));

    auto png = gradient(8, 8).encodePng();
    Image decoded;
    ASSERT_TRUE(decoded.initWithData(png->data(), png->size(), /*premultiply=*/true));
    EXPECT_TRUE(decoded.isPremultiplied());
    const uint8_t* p = &decoded.pixels()[4 * 9];  // (1,1): r = 36, alpha = 2
    // (72 + 127) / 255 is 0 in integer division, so red vanishes here while alpha keeps its 2.
    EXPECT_EQ(p[0], (36 * 2 + 127) / 255);
    EXPECT_EQ(p[3], 2);
}

TEST_F(ImageTest, SavesAndLoadsFilesByExtension) {
    testing::TempDir dir;
    FileUtils::getInstance().setResourceRoot(dir.path());
    Image source = gradient(16, 16);
    EXPECT_TRUE(source.saveToFile(dir / "shot.png"));
    // The extension is matched regardless of case, and an unknown one is refused with a log line
    // instead of falling back to a default format.
    EXPECT_TRUE(source.saveToFile(dir / "shot.JPG"));
    EXPECT_TRUE(source.saveToFile(dir / "shot.jpeg"));
    EXPECT_FALSE(source.saveToFile(dir / "shot.bmp"));
    EXPECT_TRUE(logContains("unknown image type", kEngineTag));

    Image png, jpg, missing;
    EXPECT_TRUE(png.initWithFile("shot.png"));
    EXPECT_TRUE(png.hasAlpha());
    EXPECT_EQ(png.pixels(), source.pixels());
    EXPECT_TRUE(jpg.initWithFile("shot.JPG"));
    EXPECT_FALSE(jpg.hasAlpha());
    EXPECT_FALSE(missing.initWithFile("none.png"));
    EXPECT_TRUE(missing.empty());
    // This fixture's TearDown restores only the log setting, so the shared resource root is put
    // back here.
    FileUtils::getInstance().setResourceRoot({});
}

TEST_F(ImageTest, DamagedDataFailsWithALogLineAndAnEmptyImage) {
    auto png = *gradient(32, 32).encodePng();
    auto jpeg = *gradient(32, 32).encodeJpeg();
    std::vector<uint8_t> badIdat = png;
    // The closing IEND chunk takes 12 bytes and the preceding chunk's CRC 4 more, so 20 from the
    // end falls just before both.
    badIdat[png.size() - 20] ^= 0xFF;  // inside the compressed pixels or their checksum
    std::vector<uint8_t> badHuffman = jpeg;
    // The two-byte start marker stays, and the header segments after it are overwritten.
    for (size_t i = 2; i < 200 && i < badHuffman.size(); ++i)
        badHuffman[i] = uint8_t(i * 7);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
        {"PNG signature only", std::vector<uint8_t>(png.begin(), png.begin() + 8)},
        {"PNG cut in half", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"PNG with damaged data", badIdat},
        {"JPEG markers only", {0xFF, 0xD8, 0xFF, 0xD9}},
        {"JPEG with damaged tables", badHuffman},
    };
    for (const Case& c : cases) {
        clearLogLines();
        Image image;
        // A failed load must leave the image empty with width 0, so a caller that ignores the
        // result finds no half-decoded pixels.
        EXPECT_FALSE(image.initWithData(c.bytes.data(), c.bytes.size(), false, "bad.img")) << c.name;
        EXPECT_TRUE(image.empty()) << c.name;
        EXPECT_EQ(image.width(), 0) << c.name;
        EXPECT_TRUE(logContains("bad.img: ", kEngineTag)) << c.name;
    }

    // A JPEG cut inside its scan still gives a whole picture of the right size, and says so.
    clearLogLines();
    Image cut;
    // Losing 40 bytes takes away the end marker and the tail of the scan. Unlike the halved PNG
    // above, this counts as success, and the log line is the sign that the picture is incomplete.
    EXPECT_TRUE(cut.initWithData(jpeg.data(), jpeg.size() - 40, false, "cut.jpg"));
    EXPECT_EQ(cut.pixels().size(), 32u * 32u * 4u);
    EXPECT_TRUE(logContains("cut.jpg: JPEG decoded with a warning", kEngineTag));
}

TEST_F(ImageTest, HugeDeclaredSizesAreRefusedBeforeAllocating) {
    auto png = *gradient(2, 2).encodePng();
    // IHDR follows the signature: length(4) "IHDR"(4) width(4) height(4) ... then its CRC over type and data.
    auto patch = [&](uint32_t w, uint32_t h) {
        std::vector<uint8_t> bytes = png;
        for (int i = 0; i < 4; ++i) {
            // The 8-byte signature, 4-byte length and 4-byte type put the width at offset 16 and
            // the height at 20. PNG stores them high byte first: 100000 becomes 00 01 86 A0.
            bytes[16 + i] = uint8_t(w >> (24 - 8 * i));
            bytes[20 + i] = uint8_t(h >> (24 - 8 * i));
        }
        // The sum covers the 4 type bytes and 13 data bytes from offset 12, and is stored right
        // after them at 12 + 17 = 29. With a stale sum the file could be refused as corrupt, not
        // for its size.
        uint32_t crc = crc32(&bytes[12], 17);
        for (int i = 0; i < 4; ++i)
            bytes[29 + i] = uint8_t(crc >> (24 - 8 * i));
        return bytes;
    };
    // 16385 x 1 has few pixels, so a limit on one side has to catch it; 8192 x 8192 would need 256
    // MiB at 4 bytes a pixel.
    for (auto [w, h] : {std::pair{100000u, 100000u}, std::pair{16385u, 1u}, std::pair{8192u, 8192u}}) {
        clearLogLines();
        auto bytes = patch(w, h);
        Image image;
        EXPECT_FALSE(image.initWithData(bytes.data(), bytes.size(), false, "huge.png")) << w << "x" << h;
        EXPECT_TRUE(logContains("huge.png: PNG too large", kEngineTag)) << w << "x" << h;
    }
}

TEST_F(ImageTest, EmptyImagesAndMismatchedBuffersAreRefused) {
    Image image;
    EXPECT_FALSE(image.encodePng());
    EXPECT_FALSE(image.encodeJpeg());
    EXPECT_TRUE(logContains("encodePng: the image is empty", kEngineTag));
    // A 2 x 2 image needs 16 bytes, so this buffer is one short. In the next call the buffer
    // length does match, but a size of zero is refused anyway.
    EXPECT_FALSE(image.initWithRgba(std::vector<uint8_t>(15), 2, 2));
    EXPECT_FALSE(image.initWithRgba({}, 0, 0));
    EXPECT_TRUE(image.empty());
}

}  // namespace
}  // namespace eng
