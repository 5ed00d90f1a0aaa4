// Path constraints on hand-made paths: a straight line (positions by simple arithmetic), a curve with its
// handles on the knots and a quarter circle (positions by evaluating the cubic, arc lengths by summing ten
// chords per curve as the runtime does).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/skeleton/BoneTimelines.h"
#include "platform/skeleton/Skeleton.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

// Checks where path constraints put bones, by building a small skeleton as JSON text, reading it
// through the fixtures and comparing world transforms with expected numbers. The path constants
// are spliced into that text, mostly through skeletonWith, so each test states just the path and
// the constraint fields it cares about. Constraints are solved inside updateWorldTransform, so
// bones are read after that call. Tests with an animation apply it first, since it changes the
// constraint's values or the path's vertices that the solve then uses.
constexpr float kEps = 1e-3f;

// Two bones of length 10 on a path in slot "p"; `path` is the path attachment, `constraint` the constraint's
// extra fields.
std::string skeletonWith(const std::string& path, const std::string& constraint) {
    // `path` must be a whole JSON object, while `constraint` is a bare list of fields that follows
    // a comma, so it needs at least one field and no trailing comma. The text ends with the root
    // object's closing brace, which DeformKeysBendThePath relies on to add animations.
    return R"({"bones":[{"name":"root"},{"name":"a","parent":"root","length":10},
        {"name":"b","parent":"root","length":10}],
        "slots":[{"name":"p","bone":"root","attachment":"path"}],
        "path":[{"name":"follow","bones":["a","b"],"target":"p",)" +
           constraint + R"(}],
        "skins":[{"name":"default","attachments":{"p":{"path":)" +
           path + "}}}]}";
}

// The vertices are x, y pairs in the order handle, knot, handle for each of two knots. The curve
// runs from (0, 0) to (30, 0) with evenly spaced controls, so x = 30t and distance grows evenly
// with t.
constexpr const char* kStraight =
    R"({"type":"path","vertexCount":6,"lengths":[30,40],"vertices":[-10,0,0,0,10,0,20,0,30,0,40,0]})";
// Each handle sits on its knot, so the point moves slowly near the ends and fast in the middle.
// Distance and t therefore disagree, which separates constant speed from setup lengths.
constexpr const char* kHandlesOnKnots =
    R"({"type":"path","vertexCount":6,"lengths":[30,30],"vertices":[0,0,0,0,0,0,30,0,30,0,30,0]})";
// The inner handles lie 5.5228 from their knots, the usual cubic approximation of a circle of
// radius 10, running from (10, 0) to (0, 10).
constexpr const char* kQuarterCircle =
    R"({"type":"path","vertexCount":6,"lengths":[15.7102,0],
        "vertices":[10,-5.5228,10,0,10,5.5228,5.5228,10,0,10,-5.5228,10]})";

// Both bones start unrotated at the origin, so with partial mixes the expected values are plain
// fractions of the full ones.
struct PathCase {
    const char* name;
    const char* path;
    const char* constraint;
    float ax, ay, angleA;  // bone a's world position and x axis afterwards
    float bx, by;          // bone b's world position
};

// Cases that name no modes use percent position, spacing by bone length and tangent rotation.
// Position 1.2 on the 30 long line gives 36, and b follows one bone length on at 46. With half
// mixes, a goes half way to 15 and b half way to 25, giving 7.5 and 12.5, and the 90° offset
// becomes 45°.
TEST(PathConstraint, PlacesBonesAlongThePath) {
    const PathCase cases[] = {
        {"percent position, tangent", kStraight, R"("position":0.5,"spacingMode":"fixed","spacing":3)", 15, 0,
         0, 18, 0},
        {"chain, length spacing", kStraight, R"("rotateMode":"chain")", 0, 0, 0, 10, 0},
        {"chain, length plus spacing 5", kStraight, R"("rotateMode":"chain","spacing":5)", 0, 0, 0, 15, 0},
        {"chain, fixed spacing", kStraight, R"("rotateMode":"chain","spacingMode":"fixed","spacing":12)", 0,
         0, 0, 12, 0},
        {"chain, percent spacing", kStraight,
         R"("rotateMode":"chain","spacingMode":"percent","spacing":0.25)", 0, 0, 0, 7.5f, 0},
        {"past the end, along the last handle", kStraight, R"("position":1.2)", 36, 0, 0, 46, 0},
        {"before the start, along the first handle", kStraight, R"("positionMode":"fixed","position":-5)", -5,
         0, 0, 5, 0},
        // B(t) = 30(3t² − 2t³); ten chords put 7.5 at 7.4466 instead of the exact 7.5.
        {"constant speed", kHandlesOnKnots, R"("positionMode":"fixed","position":7.5,"spacingMode":"fixed")",
         7.4466f, 0, 0, 7.4466f, 0},
        // Without constant speed the setup length maps evenly onto t: 7.5 of 30 is t = 0.25, B = 4.6875.
        {"setup lengths", R"({"type":"path","vertexCount":6,"constantSpeed":false,"lengths":[30,30],
            "vertices":[0,0,0,0,0,0,30,0,30,0,30,0]})",
         R"("positionMode":"fixed","position":7.5,"spacingMode":"fixed")", 4.6875f, 0, 0, 4.6875f, 0},
        {"quarter circle, half way", kQuarterCircle, R"("position":0.5,"spacingMode":"fixed")", 7.0711f,
         7.0711f, 135, 7.0711f, 7.0711f},
        {"quarter circle, a quarter at constant speed", kQuarterCircle,
         R"("position":0.25,"spacingMode":"fixed")", 9.2402f, 3.8303f, 112.5f, 9.2402f, 3.8303f},
        {"quarter circle, a quarter by setup length",
         R"({"type":"path","vertexCount":6,"constantSpeed":false,"lengths":[15.7102,0],
            "vertices":[10,-5.5228,10,0,10,5.5228,5.5228,10,0,10,-5.5228,10]})",
         R"("position":0.25,"spacingMode":"fixed")", 9.2142f, 3.8925f, 112.9268f, 9.2142f, 3.8925f},
        {"half mixes", kStraight, R"("position":0.5,"rotateMix":0.5,"translateMix":0.5,"rotation":90)", 7.5f,
         0, 45, 12.5f, 0},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto loaded = skeltest::readSkeleton(skeletonWith(c.path, c.constraint));
        ASSERT_NE(loaded.data, nullptr) << loaded.error;
        skel::Skeleton skeleton(*loaded.data);
        skeleton.updateWorldTransform();
        const skel::Bone& a = *skeleton.findBone("a");
        const skel::Bone& b = *skeleton.findBone("b");
        EXPECT_NEAR(a.worldX, c.ax, kEps);
        EXPECT_NEAR(a.worldY, c.ay, kEps);
        // The angle gets a wider tolerance than the positions because 112.5° is the tangent of a
        // true circle, which the cubic and its chords only approximate. Wrapping keeps whole turns
        // from counting as a difference.
        EXPECT_NEAR(skel::wrapDegrees(a.worldRotation() - c.angleA), 0, 0.1f);
        EXPECT_NEAR(b.worldX, c.bx, kEps);
        EXPECT_NEAR(b.worldY, c.by, kEps);
    }
}

// Bone a is 10 long and the next point is 15 away, so its x scale becomes 15 / 10 = 1.5 and its
// tip reaches b.
TEST(PathConstraint, ChainScaleStretchesBonesToTheNextPoint) {
    auto loaded = skeltest::readSkeleton(
        skeletonWith(kStraight, R"("rotateMode":"chainScale","spacingMode":"fixed","spacing":15)"));
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(skeleton.findBone("a")->worldScaleX(), 1.5f, kEps);
    EXPECT_NEAR(skeleton.findBone("b")->worldX, 15, kEps);
}

TEST(PathConstraint, ClosedPathsWrapRound) {
    constexpr const char* kClosed =
        R"({"type":"path","closed":true,"vertexCount":6,"vertices":[-10,0,0,0,10,0,20,0,30,0,40,0]})";
    // Takes the position as text because it is pasted into the JSON. The check inside is an EXPECT
    // since ASSERT macros need a function that returns void.
    auto at = [&](const char* position) {
        auto loaded = skeltest::readSkeleton(
            skeletonWith(kClosed, std::string(R"("spacingMode":"fixed",)") + R"("position":)" + position));
        EXPECT_NE(loaded.data, nullptr) << loaded.error;
        skel::Skeleton skeleton(*loaded.data);
        skeleton.updateWorldTransform();
        const skel::Bone& a = *skeleton.findBone("a");
        return eng::Vec2{a.worldX, a.worldY};
    };
    // 1.25 and -0.75 are each one whole lap from 0.25, so all three must land on the same point.
    // Comparing them with each other avoids working out the length of the closing curve.
    eng::Vec2 quarter = at("0.25"), wrapped = at("1.25"), before = at("-0.75");
    EXPECT_NEAR(wrapped.x, quarter.x, kEps);
    EXPECT_NEAR(wrapped.y, quarter.y, kEps);
    EXPECT_NEAR(before.x, quarter.x, kEps);
}

TEST(PathConstraint, KeysMoveThePositionAndFollowTheSlotsBone) {
    auto loaded =
        skeltest::readSkeleton(R"({"bones":[{"name":"root"},{"name":"carrier","parent":"root","y":7},
        {"name":"a","parent":"root","length":10}],
        "slots":[{"name":"p","bone":"carrier","attachment":"path"}],
        "path":[{"name":"follow","bones":["a"],"target":"p"}],
        "skins":[{"name":"default","attachments":{"p":{"path":)" +
                               std::string(kStraight) + R"(}}}],
        "animations":{"slide":{"path":{"follow":{"position":[{"position":0},{"time":1,"position":1}],
            "mix":[{"rotateMix":1,"translateMix":0.5}]}}}}})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    // Time 0.5 lies midway between the position keys 0 and 1, giving position 0.5. The mix
    // timeline has a single key at time 0, so its values hold here.
    loaded.data->findAnimation("slide")->apply(skeleton, 0, 0.5f, false, nullptr);
    skeleton.updateWorldTransform();
    // Half way along the path, which lies on the carrier 7 up; half the translation.
    const skel::Bone& a = *skeleton.findBone("a");
    // The path point is (15, 7) in the world, 15 along the line and 7 up with the carrier. Bone a
    // starts at (0, 0), so a translate mix of 0.5 leaves it at (7.5, 3.5).
    EXPECT_NEAR(a.worldX, 7.5f, kEps);
    EXPECT_NEAR(a.worldY, 3.5f, kEps);
}

TEST(PathConstraint, DeformKeysBendThePath) {
    // The key lifts the second knot (and its handles) by 10: half way along, the path is 5 up.
    std::string json = skeletonWith(kStraight, R"("position":0.5,"spacingMode":"fixed")");
    // Inserting at size - 1 puts the animations just inside the root's closing brace. The offset
    // counts single numbers, not vertices: 7 is the y of the fourth vertex, and the zeros skip the
    // x values between.
    json.insert(json.size() - 1, R"(,"animations":{"lift":{"deform":{"default":{"p":{"path":[
        {"offset":7,"vertices":[10,0,10,0,10]}]}}}}})");
    auto loaded = skeltest::readSkeleton(json);
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    loaded.data->findAnimation("lift")->apply(skeleton, 0, 0, false, nullptr);
    skeleton.updateWorldTransform();
    // The control heights are now 0, 0, 10 and 10, so at t = 0.5 the height is (3 · 10 + 10) / 8 =
    // 5. The bent curve is symmetric about that point, so half the length falls there too.
    EXPECT_NEAR(skeleton.findBone("a")->worldY, 5, kEps);
}

}  // namespace
