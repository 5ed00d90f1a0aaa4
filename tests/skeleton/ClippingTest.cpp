// Clipping attachments: convex pieces of concave polygons, triangles clipped against them (areas and texture
// coordinates worked out by hand), where clipping starts and stops in the draw order, and the dark colour of
// two-colour slots in the draw list.
#include <gtest/gtest.h>

#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonClipping.h"
#include "platform/skeleton/SkeletonDrawList.h"
#include "platform/skeleton/SlotTimelines.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

constexpr float kEps = 1e-4f;

// Sums the cross products of neighbouring points, so the sign tells the winding: the square 0,0
// 10,0 10,10 0,10 gives (0 + 100 + 100 + 0) / 2 = 100, and −100 when wound the other way. Points
// are stored as x, y pairs.
float polygonArea(const std::vector<float>& p) {
    float area = 0;
    for (size_t i = 0; i < p.size(); i += 2) {
        // The remainder joins the last point to the first; without it the closing edge would be
        // left out.
        size_t j = (i + 2) % p.size();
        area += p[i] * p[j + 1] - p[j] * p[i + 1];
    }
    return area / 2;
}

// Adds up absolute areas, so triangles of opposite winding cannot cancel out. Overlapping
// triangles count twice, which lets a comparison with the expected area catch doubled output as
// well as gaps.
float trianglesArea(const std::vector<float>& positions, const std::vector<uint16_t>& indices) {
    float area = 0;
    // Written as t + 2 < size because size() − 2 would wrap around to a huge number for an empty
    // list.
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        std::vector<float> tri;
        for (size_t k = 0; k < 3; ++k)
            tri.push_back(positions[2 * indices[t + k]]), tri.push_back(positions[2 * indices[t + k] + 1]);
        area += std::fabs(polygonArea(tri));
    }
    return area;
}

// Clips one triangle against a clipping attachment on the root of a one-bone skeleton.
struct ClipRun {
    // Members are destroyed in reverse order, so the skeleton goes before the data it was built
    // from. Keep this one first.
    skeltest::Loaded loaded;
    std::unique_ptr<skel::Skeleton> skeleton;
    skel::SkeletonClipping clipping;
};

// Fills the run in place and returns void, which gtest's ASSERT macros require. The count is in
// points, half as many as the numbers in the vertices text.
void startClip(ClipRun& run, const std::string& vertices, int count) {
    run.loaded = skeltest::readSkeleton(R"({"bones":[{"name":"root"}],"slots":[{"name":"c","bone":"root",
        "attachment":"clip"}],"skins":[{"name":"default","attachments":{"c":{"clip":{"type":"clipping",
        "vertexCount":)" + std::to_string(count) +
                                        R"(,"vertices":[)" + vertices + "]}}}}]}");
    ASSERT_NE(run.loaded.data, nullptr) << run.loaded.error;
    run.skeleton = std::make_unique<skel::Skeleton>(*run.loaded.data);
    const skel::Slot& slot = *run.skeleton->findSlot("c");
    ASSERT_NE(slot.attachment(), nullptr);
    // The cast is unchecked and holds because the JSON above gives this attachment the type
    // "clipping".
    run.clipping.start(slot, *static_cast<const skel::ClippingAttachment*>(slot.attachment()));
    ASSERT_TRUE(run.clipping.active());
}

TEST(Clipping, ConcavePolygonsSplitIntoConvexPieces) {
    struct Case {
        const char* name;
        std::vector<float> polygon;
        size_t pieces;
    };
    // The notched shapes need two pieces each. Two points enclose nothing and give no piece at
    // all, rather than a flat one.
    const Case cases[] = {
        {"square", {0, 0, 10, 0, 10, 10, 0, 10}, 1},
        {"square wound clockwise", {0, 0, 0, 10, 10, 10, 10, 0}, 1},
        {"L shape", {0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20}, 2},
        {"arrow", {0, 0, 10, 5, 0, 10, 3, 5}, 2},
        {"two points", {0, 0, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = skel::SkeletonClipping::convexPieces(c.polygon);
        EXPECT_EQ(pieces.size(), c.pieces);
        float area = 0;
        for (const auto& piece : pieces) {
            // The clockwise square must come out turned round: clipping against a piece needs to
            // know on which side of an edge the inside lies.
            EXPECT_GT(polygonArea(piece), 0);  // counter-clockwise
            area += polygonArea(piece);
        }
        // Equal sums mean that the pieces neither overlap nor leave a gap: 300 for the L shape and
        // 35 for the arrow.
        EXPECT_NEAR(area, std::fabs(polygonArea(c.polygon)), kEps);
    }
}

TEST(Clipping, TrianglesKeepOnlyWhatLiesInside) {
    const uint16_t triangle[3] = {0, 1, 2};
    {
        SCOPED_TRACE("square clip; the hypotenuse passes through a corner");
        ClipRun run;
        startClip(run, "0,0,10,0,10,10,0,10", 4);
        const float positions[6] = {5, 5, 15, 5, 5, 15}, uvs[6] = {0, 0, 1, 0, 0, 1};
        run.clipping.clip(positions, uvs, 3, triangle, 3);
        // The long side runs along x + y = 20 and so touches the corner 10,10. What stays is the
        // square from 5 to 10 on both axes, 5 × 5 = 25.
        EXPECT_NEAR(trianglesArea(run.clipping.positions(), run.clipping.indices()), 25, kEps);
        ASSERT_EQ(run.clipping.positions().size(), 8u);  // four points, the corner only once
        skeltest::expectNear(run.clipping.positions(), {5, 5, 10, 5, 10, 10, 5, 10});
        // Texture coordinates follow the position inside the triangle: u is (x − 5) / 10, so a cut
        // at x = 10 gets 0.5.
        skeltest::expectNear(run.clipping.uvs(), {0, 0, 0.5f, 0, 0.5f, 0.5f, 0, 0.5f});
    }
    {
        // Against the convex hull the notch would let 114.909 through.
        SCOPED_TRACE("L-shaped clip");
        ClipRun run;
        startClip(run, "0,0,20,0,20,10,10,10,10,20,0,20", 6);
        const float positions[6] = {12, 2, 18, 18, 2, 18}, uvs[6] = {0, 0, 1, 0, 0, 1};
        run.clipping.clip(positions, uvs, 3, triangle, 3);
        // The triangle covers 128. The notch, x and y both above 10, takes 52 of it: a strip 5
        // wide at y = 10 and 8 wide at y = 18, so 6.5 × 8. That leaves 76.
        EXPECT_NEAR(trianglesArea(run.clipping.positions(), run.clipping.indices()), 76, 1e-3f);
    }
    {
        SCOPED_TRACE("wholly outside");
        ClipRun run;
        startClip(run, "0,0,10,0,10,10,0,10", 4);
        const float positions[6] = {20, 20, 30, 20, 20, 30}, uvs[6] = {};
        run.clipping.clip(positions, uvs, 3, triangle, 3);
        // Nothing inside is a normal result, given as an empty index list.
        EXPECT_TRUE(run.clipping.indices().empty());
    }
}

// Four slots A, B (the clip), C, D, each but B showing the 32×32 box centred on the root; the clip keeps
// [0, 8] × [0, 8]. Answers which slots came out clipped.
std::vector<bool> clippedSlots(const char* end) {
    // An empty argument leaves the field out of the JSON altogether; otherwise the text brings its
    // own comma, as in "end":"C", so that the next field can follow.
    std::string endField = *end ? std::string(R"("end":")") + end + "\"," : "";
    auto loaded = skeltest::readSkeleton(R"({"bones":[{"name":"root"}],"slots":[
        {"name":"A","bone":"root","attachment":"box","color":"ff0000ff"},
        {"name":"B","bone":"root","attachment":"clip"},
        {"name":"C","bone":"root","attachment":"box","color":"00ff00ff"},
        {"name":"D","bone":"root","attachment":"box","color":"0000ffff"}],
        "skins":[{"name":"default","attachments":{"A":{"box":{}},"C":{"box":{}},"D":{"box":{}},
            "B":{"clip":{"type":"clipping",)" +
                                         endField + R"("vertexCount":4,"vertices":[0,0,8,0,8,8,0,8]}}}}]})");
    // ASSERT cannot be used in a function that returns a value, so the failure is recorded here
    // and the next line leaves with an empty list, which matches none of the expected ones.
    EXPECT_NE(loaded.data, nullptr) << loaded.error;
    if (!loaded.data) return {};
    skel::Skeleton skeleton(*loaded.data);
    skel::SkeletonDrawList list;
    list.build(skeleton);
    std::vector<bool> clipped;
    for (const skel::DrawCommand& command : list.commands()) {
        float maxX = -1e9f;
        for (uint32_t i = command.firstVertex; i < command.firstVertex + command.vertexCount; ++i)
            maxX = std::max(maxX, list.vertices()[i].x);
        // An unclipped box reaches x = 16 and a clipped one stops at 8, so the rightmost vertex is
        // enough to tell them apart.
        clipped.push_back(maxX <= 8 + kEps);
    }
    return clipped;
}

// The clip slot B draws nothing, so the three answers stand for A, C and D. The end slot itself is
// still clipped: with "C" as the end, C is cut and D is whole again.
TEST(Clipping, LastsFromItsSlotToTheEndSlot) {
    EXPECT_EQ(clippedSlots("C"), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(clippedSlots("B"), (std::vector<bool>{false, true, true}));  // its own slot: to the end
    EXPECT_EQ(clippedSlots("A"), (std::vector<bool>{false, true, true}));  // before it: to the end
    EXPECT_EQ(clippedSlots(""), (std::vector<bool>{false, true, true}));
}

TEST(Clipping, ClippedRegionsKeepTheirTextureMapping) {
    auto loaded = skeltest::readSkeleton(R"({"bones":[{"name":"root"}],"slots":[
        {"name":"B","bone":"root","attachment":"clip"},{"name":"C","bone":"root","attachment":"box"}],
        "skins":[{"name":"default","attachments":{"C":{"box":{}},
            "B":{"clip":{"type":"clipping","vertexCount":4,"vertices":[0,0,16,0,16,16,0,16]}}}}]})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    skel::SkeletonDrawList list;
    list.build(skeleton);
    // The clip slot makes no command of its own; the one found here is the box.
    ASSERT_EQ(list.commands().size(), 1u);
    // The box spans u 0..0.5 left to right and v 0.5..0 bottom to top over x, y −16..16.
    for (const skel::DrawVertex& v : list.vertices()) {
        // The cut at x = 0 must land on u = 16 / 64 = 0.25, the middle of the box's half of the
        // texture. Stretching the old corner values over the smaller shape would give 0 there.
        EXPECT_NEAR(v.u, (v.x + 16) / 64, kEps);
        EXPECT_NEAR(v.v, (16 - v.y) / 64, kEps);
    }
}

TEST(Clipping, DeformKeysMoveTheMask) {
    // The mask [0, 8]² keyed 8 to the right keeps x in [8, 16] of the 32-wide box.
    auto loaded = skeltest::readSkeleton(R"({"bones":[{"name":"root"}],"slots":[
        {"name":"B","bone":"root","attachment":"clip"},{"name":"C","bone":"root","attachment":"box"}],
        "skins":[{"name":"default","attachments":{"C":{"box":{}},
            "B":{"clip":{"type":"clipping","vertexCount":4,"vertices":[0,0,8,0,8,8,0,8]}}}}],
        "animations":{"slide":{"deform":{"default":{"B":{"clip":[{"vertices":[8,0,8,0,8,0,8,0]}]}}}}}})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    // The key's numbers are offsets added to the mask's points: four times 8,0 moves x from 0..8
    // to 8..16 and leaves y alone. The list must be built after this, as it reads the posed
    // skeleton.
    loaded.data->findAnimation("slide")->apply(skeleton, 0, 0, false, nullptr);
    skel::SkeletonDrawList list;
    list.build(skeleton);
    // Without this check a mask that cut away everything would pass, since the loop below would
    // have nothing to look at.
    ASSERT_FALSE(list.vertices().empty());
    for (const skel::DrawVertex& v : list.vertices()) {
        EXPECT_GE(v.x, 8 - kEps);
        EXPECT_LE(v.x, 16 + kEps);
    }
}

TEST(TwoColorTint, DarkColourReachesTheDrawListAndFollowsKeys) {
    auto loaded = skeltest::readSkeleton(R"({"bones":[{"name":"root"}],"slots":[
        {"name":"s","bone":"root","attachment":"box","color":"ffffff80","dark":"336699"},
        {"name":"plain","bone":"root","attachment":"box"}],
        "skins":[{"name":"default","attachments":{"s":{"box":{}},"plain":{"box":{}}}}],
        "animations":{"a":{"slots":{"s":{"twoColor":[{"light":"ff0000ff","dark":"000000"},
            {"time":1,"light":"0000ffff","dark":"ffffff"}]}}}}})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    const skel::SlotData& data = *loaded.data->slots[0];
    EXPECT_TRUE(data.hasDark);
    // 0x66 is 102, and 102 / 255 is 0.4; the JSON gives the dark colour as six digits, without an
    // alpha.
    EXPECT_NEAR(data.dark.g, 0x66 / 255.0f, kEps);
    skel::Skeleton skeleton(*loaded.data);
    skel::SkeletonDrawList list;
    list.build(skeleton, {{1, 1, 1, 1}, false});
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands()[0].tinted);
    EXPECT_NEAR(list.commands()[0].dark.b, 0x99 / 255.0f, kEps);
    // A slot without a "dark" entry must stay untinted even when the slot drawn before it has one.
    EXPECT_FALSE(list.commands()[1].tinted);
    // Premultiplied: the dark colour is scaled by the light alpha like the light colour is.
    list.build(skeleton, {{1, 1, 1, 1}, true});
    // Blue falls from 0.6 to about 0.6 × 0.502 = 0.301. Reading the first command again works
    // because a build replaces the list instead of adding to it.
    EXPECT_NEAR(list.commands()[0].dark.b, 0x99 / 255.0f * 0x80 / 255.0f, kEps);

    loaded.data->findAnimation("a")->apply(skeleton, 0, 0.5f, false, nullptr);
    const skel::Slot& slot = *skeleton.findSlot("s");
    // Half way between the keys at 0 and 1, red and blue are both 0.5 while the alpha, full in
    // both, stays 1. The dark colour is mixed on its own, from black to white.
    EXPECT_EQ(slot.color, (eng::Color4F{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(slot.dark, (eng::Color4F{0.5f, 0.5f, 0.5f, 1}));
    skeleton.setSlotsToSetupPose();
    // Going back to the setup pose has to restore the dark colour as well as the light one: 0x33 /
    // 255 is 0.2, where the animation had left 0.5.
    EXPECT_NEAR(skeleton.findSlot("s")->dark.r, 0x33 / 255.0f, kEps);
}

}  // namespace
