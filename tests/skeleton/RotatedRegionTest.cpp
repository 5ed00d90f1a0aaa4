// Texture coordinates of region and mesh attachments over atlas regions stored turned on their page, with and
// without stripped whitespace. The expected numbers follow the page pixels by hand: a rotated region lies on
// the page turned a quarter turn counter-clockwise, so the displayed picture's left edge is the footprint's
// bottom row and its top edge the footprint's left column.
#include <gtest/gtest.h>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/MeshAttachment.h"
#include "platform/skeleton/RegionAttachment.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

std::unique_ptr<skel::Atlas> atlasOf(const std::string& text) {
    std::string error;
    auto atlas = skel::Atlas::parse(text, "", {}, &error);
    EXPECT_NE(atlas, nullptr) << error;
    return atlas;
}

struct RegionUVCase {
    const char* name;
    const char* atlas;
    float width, height;      // the attachment's size
    std::vector<float> quad;  // corners BL, TL, TR, BR in bone space
    std::vector<float> uvs;   // the same corners on the page
};

// 100×80 stripped to 60×40, 10 from the left and 30 from the bottom, stored turned at the page's corner.
constexpr const char* kStrippedTurned =
    "p.png\nsize: 128, 128\nr\n  rotate: true\n  xy: 0, 0\n  size: 60, 40\n  orig: 100, 80\n  offset: 10, "
    "30\n";

TEST(RotatedRegion, RegionCornersSampleThePictureUpright) {
    const RegionUVCase cases[] = {
        // Red left pixel at page (10, 21), blue right pixel at (10, 20): the left edge takes the lower row.
        {"two-pixel flag",
         "f.png\nsize: 64, 64\nflag\n  rotate: true\n  xy: 10, 20\n  size: 2, 1\n",
         2,
         1,
         {-1, -0.5f, -1, 0.5f, 1, 0.5f, 1, -0.5f},
         {0.171875f, 0.34375f, 0.15625f, 0.34375f, 0.15625f, 0.3125f, 0.171875f, 0.3125f}},
        {"stripped, not rotated",
         "p.png\nsize: 128, 128\nr\n  rotate: false\n  xy: 0, 0\n  size: 60, 40\n  orig: 100, 80\n"
         "  offset: 10, 30\n",
         100,
         80,
         {-40, -10, -40, 30, 20, 30, 20, -10},
         {0, 40 / 128.0f, 0, 0, 60 / 128.0f, 0, 60 / 128.0f, 40 / 128.0f}},
        {"stripped and rotated",
         kStrippedTurned,
         100,
         80,
         {-40, -10, -40, 30, 20, 30, 20, -10},
         {0.3125f, 0.46875f, 0, 0.46875f, 0, 0, 0.3125f, 0}},
        {"atlas at half scale",
         kStrippedTurned,
         200,
         160,
         {-80, -20, -80, 60, 40, 60, 40, -20},
         {0.3125f, 0.46875f, 0, 0.46875f, 0, 0, 0.3125f, 0}},
    };
    for (const RegionUVCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto atlas = atlasOf(c.atlas);
        ASSERT_NE(atlas, nullptr);
        skel::RegionAttachment region("r");
        region.region = atlas->regions()[0].get();
        region.width = c.width, region.height = c.height;
        region.updateOffset();
        skeltest::expectNear(std::vector<float>(region.offset(), region.offset() + 8), c.quad);
        float uvs[8];
        region.computeUVs(uvs);
        skeltest::expectNear(std::vector<float>(uvs, uvs + 8), c.uvs, 1e-6f);
    }
}

struct MeshUVCase {
    const char* name;
    const char* atlas;
    std::vector<float> regionUVs, uvs;
};

TEST(RotatedRegion, MeshPointsLandOnTheTurnedPicture) {
    const MeshUVCase cases[] = {
        // Page point (x + t·h, y + (1 − s)·w) for a rotated region: uv (0.25, 0.5) → (110, 80).
        {"rotated, no stripping",
         "p.png\nsize: 256, 256\nr\n  rotate: true\n  xy: 100, 50\n  size: 40, 20\n",
         {0.25f, 0.5f, 0, 0, 1, 1},
         {110 / 256.0f, 80 / 256.0f, 100 / 256.0f, 90 / 256.0f, 120 / 256.0f, 0.1953125f}},
        // Stripped: px = 0.5·50 − 4 = 21, py = 0.5·30 − (30 − 6 − 20) = 11 → page (111, 69).
        {"rotated and stripped",
         "p.png\nsize: 256, 256\nr\n  rotate: true\n  xy: 100, 50\n  size: 40, 20\n  orig: 50, 30\n"
         "  offset: 4, 6\n",
         {0.5f, 0.5f},
         {0.43359375f, 0.26953125f}},
        {"not rotated",
         "p.png\nsize: 256, 256\nr\n  rotate: false\n  xy: 100, 50\n  size: 40, 20\n",
         {0.25f, 0.5f},
         {110 / 256.0f, 60 / 256.0f}},
    };
    for (const MeshUVCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto atlas = atlasOf(c.atlas);
        ASSERT_NE(atlas, nullptr);
        skel::MeshAttachment mesh("m");
        mesh.region = atlas->regions()[0].get();
        mesh.regionUVs = c.regionUVs;
        mesh.worldVerticesLength = int(c.regionUVs.size());
        std::vector<float> uvs(c.regionUVs.size());
        mesh.computeUVs(uvs.data());
        skeltest::expectNear(uvs, c.uvs, 1e-6f);
    }
}

}  // namespace
