// The erase test: how much of a picture has been wiped to zero, on render textures and on pictures made to
// tell a pixel-by-pixel walk from one that steps three bytes at a time over four-byte pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/common/GXUtil.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/RenderTexture.h"
#include "tests/support/Harness.h"

namespace {

constexpr int kSide = 64;

// A kSide x kSide picture whose first `clearedRows` rows (in memory order) are erased and the rest `rest`.
eng::Image picture(int clearedRows, std::array<uint8_t, 4> rest) {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            std::array<uint8_t, 4> p = y < clearedRows ? std::array<uint8_t, 4>{0, 0, 0, 0} : rest;
            pixels.insert(pixels.end(), p.begin(), p.end());
        }
    }
    eng::Image image;
    EXPECT_TRUE(image.initWithRgba(std::move(pixels), kSide, kSide));
    return image;
}

TEST(GXUtilErase, RenderTexturesClearedOrPainted) {
    mivel::test::Harness harness;
    eng::RefPtr<eng::RenderTexture> rt(eng::RenderTexture::create(kSide, kSide));
    rt->clear(0, 0, 0, 0);
    for (float threshold : {0.01f, 0.5f, 1.0f})
        EXPECT_TRUE(GXUtil::judgeImageClear(rt.get(), threshold)) << threshold;
    rt->clear(0.5f, 0.5f, 0.5f, 1);
    for (float threshold : {0.01f, 0.5f, 1.0f})
        EXPECT_FALSE(GXUtil::judgeImageClear(rt.get(), threshold)) << threshold;
}

TEST(GXUtilErase, EveryRowOfThePictureCounts) {
    const std::array<uint8_t, 4> stain{200, 120, 40, 255};
    struct Case {
        const char* name;
        int clearedRows;
        std::array<uint8_t, 4> rest;
        float threshold;
        bool clear;
    };
    const Case cases[] = {
        // A walk of three-byte groups covers only the first three quarters of the bytes, so it would call
        // this wiped although the last quarter of the rows is untouched.
        {"the last quarter still stained", kSide * 3 / 4, stain, 0.95f, false},
        {"exactly three quarters wiped", kSide * 3 / 4, stain, 0.75f, true},
        {"all but one row", kSide - 1, stain, 0.95f, true},
        {"nothing wiped", 0, stain, 0.01f, false},
        // Stains whose colour bytes are zero only in part are not wiped.
        {"dark but coloured", 0, {0, 0, 1, 255}, 0.01f, false},
        {"black with alpha", 0, {0, 0, 0, 255}, 1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GXUtil::isImageClear(picture(c.clearedRows, c.rest), c.threshold), c.clear);
    }
    EXPECT_FALSE(GXUtil::isImageClear(eng::Image(), 0.0f)) << "an empty picture has nothing wiped";
}

}  // namespace
