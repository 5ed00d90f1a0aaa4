// The order of the world update (bones and constraints), skins that bring bones and constraints, the ways a
// bone inherits its parent's transform, point attachments and the applied pose derived back from a world
// transform, each against hand-computed cases.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/skeleton/BoneTimelines.h"
#include "platform/skeleton/PathAttachment.h"
#include "platform/skeleton/Skeleton.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

// Loads small skeletons written as JSON, poses them and compares the update cache, world matrices
// and applied values with numbers worked out by hand. In each test readSkeleton turns the text
// into data, an assertion stops the test with the reader's message when that fails, and a Skeleton
// is built on the data. Most values are read after updateWorldTransform; the point attachment test
// reads the bone just as the new skeleton left it. Cache checks compare names in order, so a step
// that moves, repeats or goes missing fails them.
constexpr float kEps = 1e-3f;

// The cache as names: bones by name, constraints by theirs.
std::vector<std::string> cacheNames(const skel::Skeleton& skeleton) {
    std::vector<std::string> names;
    for (const auto& step : skeleton.updateCache()) {
        // The step's pointers are tested in turn and the path is dereferenced untested, so a step
        // of a further kind would need its own branch before the last one.
        names.push_back(step.bone        ? step.bone->data().name
                        : step.ik        ? step.ik->data().name
                        : step.transform ? step.transform->data().name
                                         : step.path->data().name);
    }
    return names;
}

TEST(UpdateOrder, ConstraintsComeAfterWhatTheyReadInTheirOrder) {
    struct Case {
        const char* name;
        // legOrder alone decides whether both constraints are written, so tcOrder is read only
        // when legOrder is not negative.
        int legOrder, tcOrder;  // -1: no such constraint
        std::vector<std::string> cache;
    };
    // With the IK first, shin has no step of its own because leg, the IK over thigh and shin,
    // computes it, and foot waits for leg. With the transform first, shin and foot are computed
    // ahead of tc, which changes foot. Both constraints read goal, so it moves forward from its
    // last place in the bone list.
    const Case cases[] = {
        {"IK first", 0, 1, {"root", "goal", "hip", "thigh", "leg", "foot", "tc"}},
        // The IK makes the foot be computed again after the transform constraint, undoing it.
        {"transform first", 1, 0, {"root", "goal", "hip", "thigh", "shin", "foot", "tc", "leg", "foot"}},
        {"no constraints", -1, -1, {"root", "hip", "thigh", "shin", "foot", "goal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The text is left without its closing brace so that the constraints can be appended as
        // further keys; the brace is added in the readSkeleton call.
        std::string json = R"({"bones":[{"name":"root"},{"name":"hip","parent":"root"},
            {"name":"thigh","parent":"hip","length":3},{"name":"shin","parent":"thigh","x":3,"length":4},
            {"name":"foot","parent":"shin","x":4},{"name":"goal","parent":"root","x":5}])";
        if (c.legOrder >= 0) {
            json += R"(,"ik":[{"name":"leg","order":)" + std::to_string(c.legOrder) +
                    R"(,"bones":["thigh","shin"],"target":"goal"}],"transform":[{"name":"tc","order":)" +
                    std::to_string(c.tcOrder) + R"(,"bones":["foot"],"target":"goal","rotation":30}])";
        }
        auto loaded = skeltest::readSkeleton(json + "}");
        ASSERT_NE(loaded.data, nullptr) << loaded.error;
        skel::Skeleton skeleton(*loaded.data);
        EXPECT_EQ(cacheNames(skeleton), c.cache);
        if (c.legOrder < 0) continue;
        skeleton.updateWorldTransform();
        // The transform constraint turns the foot to the goal's rotation plus 30° only when it runs last.
        float footAngle = skeleton.findBone("foot")->worldRotation();
        // The goal is not rotated, so tc alone gives 30°. When the IK runs last, foot takes the
        // shin's angle instead: lengths 3 and 4 reaching a goal 5 away make a right-angled
        // triangle, which leaves the shin at 36.87° to one side or the other, well over 1° from
        // 30°.
        if (c.legOrder == 0)
            EXPECT_NEAR(skel::wrapDegrees(footAngle - 30), 0, kEps);
        else
            EXPECT_GT(std::fabs(skel::wrapDegrees(footAngle - 30)), 1);
    }
}

TEST(UpdateOrder, SkinBonesAndConstraintsActOnlyWithTheirSkin) {
    // The box belongs to the default skin, and rifle and shells list no attachments, so in those
    // cases the gun is found through the default skin. What changes between the cases is whether
    // its bone, casing, is active.
    auto loaded =
        skeltest::readSkeleton(R"({"bones":[{"name":"root"},{"name":"arm","parent":"root","length":5},
        {"name":"sight","parent":"root","x":0,"y":10,"skin":true},
        {"name":"casing","parent":"sight","skin":true}],
        "slots":[{"name":"gun","bone":"casing","attachment":"box"}],
        "ik":[{"name":"aim","bones":["arm"],"target":"sight","skin":true}],
        "skins":[{"name":"default","attachments":{"gun":{"box":{}}}},
                 {"name":"rifle","bones":["sight","casing"],"ik":["aim"]},
                 {"name":"shells","bones":["casing"]}],
        "animations":{"a":{"bones":{"sight":{"rotate":[{"angle":40}]}}}}})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    struct Case {
        const char* skin;
        std::vector<std::string> cache;
        float armAngle;
        bool gunDrawn;
    };
    // The arm starts at the origin and sight stands at (0, 10), straight above it, so the aim
    // constraint turns the arm to 90°. Where the constraint is off, the arm keeps its setup angle
    // of 0.
    const Case cases[] = {
        {"default", {"root", "arm"}, 0, false},
        {"rifle", {"root", "sight", "arm", "aim", "casing"}, 90, true},
        // Listing a bone brings its parent; the constraint stays off without being listed.
        {"shells", {"root", "arm", "sight", "casing"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skin);
        ASSERT_TRUE(skeleton.setSkin(c.skin));
        // This puts sight back to 0° after the rifle case has left it at 40°, so each case sees
        // only what its own skin and key do.
        skeleton.setToSetupPose();
        EXPECT_EQ(cacheNames(skeleton), c.cache);
        // The key turns sight about its own origin, which stays at (0, 10), so the arm's expected
        // 90° does not depend on it.
        loaded.data->findAnimation("a")->apply(skeleton, 0, 0, false, nullptr);
        skeleton.updateWorldTransform();
        EXPECT_NEAR(skeleton.findBone("arm")->worldRotation(), c.armAngle, kEps);
        // A rotate key on an inactive bone does nothing.
        EXPECT_FLOAT_EQ(skeleton.findBone("sight")->rotation, skeleton.findBone("sight")->active() ? 40 : 0);
        EXPECT_EQ(skeleton.bounds().has_value(), c.gunDrawn);
    }
}

TEST(UpdateOrder, AWeightedPathComesAfterTheBonesItHangsOn) {
    // Every vertex of the straight path (knots at x 0 and 30) hangs wholly on "lift", listed after the
    // constrained bone "a" and lifted 7: the cache computes "lift" before the constraint, and half way along
    // the path is (15, 7). A deform key on a weighted path offsets the bone-local positions.
    std::string weighted;
    // The five numbers of a vertex are its bone count (1), the bone's index (2, which is "lift" in
    // the bone list), x and y in that bone, and the weight. Adding a bone ahead of "lift" would
    // change the index. The curve's control points are x 0, 10, 20 and 30, evenly spaced, so its
    // middle is x 15; the outer -10 and 40 are the unused handles of the end knots.
    for (int x : {-10, 0, 10, 20, 30, 40})
        weighted += (weighted.empty() ? "" : ",") + std::string("1,2,") + std::to_string(x) + ",0,1";
    auto loaded = skeltest::readSkeleton(
        R"({"bones":[{"name":"root"},{"name":"a","parent":"root","length":10},{"name":"lift","parent":"root",
        "y":7}],"slots":[{"name":"p","bone":"root","attachment":"path"}],
        "path":[{"name":"follow","bones":["a"],"target":"p","position":0.5,"spacingMode":"fixed"}],
        "skins":[{"name":"default","attachments":{"p":{"path":{"type":"path","vertexCount":6,
        "lengths":[30,40],"vertices":[)" +
        weighted + R"(]}}}}],
        "animations":{"raise":{"deform":{"default":{"p":{"path":[{"vertices":[0,3,0,3,0,3,0,3,0,3,0,3]}]}}}}}})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    EXPECT_EQ(cacheNames(skeleton), (std::vector<std::string>{"root", "lift", "a", "follow"}));
    skeleton.updateWorldTransform();
    // This refers to the skeleton's own bone, so the checks after the second update read the new
    // position without another look-up.
    const skel::Bone& a = *skeleton.findBone("a");
    EXPECT_NEAR(a.worldX, 15, kEps);
    EXPECT_NEAR(a.worldY, 7, kEps);
    // The key raises every bone-local vertex by 3, so the whole path, and the bone on it, by 3.
    loaded.data->findAnimation("raise")->apply(skeleton, 0, 0, false, nullptr);
    skeleton.updateWorldTransform();
    EXPECT_NEAR(a.worldX, 15, kEps);
    EXPECT_NEAR(a.worldY, 10, kEps);
}

struct InheritCase {
    const char* name;
    const char* parent;  // parent pose
    const char* mode;
    float rotation;        // the child's local rotation
    float skeletonScaleX;  // the skeleton's own x scale
    // The pair a, c is the child's x axis in the world and b, d its y axis. A plain turn by 15° is
    // therefore 0.9659, -0.2588, 0.2588, 0.9659.
    float a, b, c, d;      // the child's expected world matrix
};

TEST(UpdateOrder, InheritModesAgainstHandComputedMatrices) {
    // Turned by 30° and stretched to 2 along its x axis, this parent has the matrix 1.7321, -0.5,
    // 1, 0.8660. In the normal case a is then 1.7321 * 0.9659 - 0.5 * 0.2588 = 1.5436.
    constexpr const char* kUneven = R"("rotation":30,"scaleX":2)";
    // For noScale, the child's x axis through the parent is (1.5436, 1.1901); divided by its
    // length 1.9491 it becomes (0.7920, 0.6106), and the y axis is set square to it. For
    // noRotationOrReflection, the child's 15° is -15° seen from the parent's axes; stretching x by
    // 2 gives (1.9319, -0.2588), and turning back by 30° gives (1.8024, 0.7418). Under the
    // mirrored parent, noScale keeps the flip, while noScaleOrReflection gives a half turn, -1 on
    // both axes.
    const InheritCase cases[] = {
        {"normal", kUneven, "normal", 15, 1, 1.5436f, -0.9313f, 1.1901f, 0.5777f},
        {"only translation", kUneven, "onlyTranslation", 15, 1, 0.9659f, -0.2588f, 0.2588f, 0.9659f},
        // The parent's uneven scale applies along the parent's axes; its rotation does not reach the child.
        {"no rotation or reflection", kUneven, "noRotationOrReflection", 15, 1, 1.8024f, -0.0347f, 0.7418f,
         1.0953f},
        {"no scale", kUneven, "noScale", 15, 1, 0.7920f, -0.6106f, 0.6106f, 0.7920f},
        {"no scale or reflection", kUneven, "noScaleOrReflection", 15, 1, 0.7920f, -0.6106f, 0.6106f,
         0.7920f},
        {"mirrored parent, normal", R"("scaleX":-1)", "normal", 0, 1, -1, 0, 0, 1},
        {"mirrored parent, no scale", R"("scaleX":-1)", "noScale", 0, 1, -1, 0, 0, 1},
        {"mirrored parent, no scale or reflection", R"("scaleX":-1)", "noScaleOrReflection", 0, 1, -1, 0, 0,
         -1},
        {"mirrored parent, no rotation or reflection", R"("scaleX":-1)", "noRotationOrReflection", 0, 1, 1, 0,
         0, 1},
        {"uniform parent, no scale", R"("rotation":90,"scaleX":2,"scaleY":2)", "noScale", 10, 1, -0.1736f,
         -0.9848f, 0.9848f, -0.1736f},
        {"uniform parent, no rotation or reflection", R"("rotation":90,"scaleX":2,"scaleY":2)",
         "noRotationOrReflection", 10, 1, 1.9696f, -0.3473f, 0.3473f, 1.9696f},
        // The skeleton's mirroring still reaches a bone that ignores its parents.
        {"mirrored skeleton, only translation", "", "onlyTranslation", 30, -1, -0.8660f, 0.5f, 0.5f, 0.8660f},
    };
    for (const InheritCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The comma is written only when the parent has a pose, since an empty one would otherwise
        // leave two commas in a row and break the JSON.
        auto loaded = skeltest::readSkeleton(
            std::string(R"({"bones":[{"name":"root"},{"name":"p","parent":"root")") + (*c.parent ? "," : "") +
            c.parent + R"(},{"name":"child","parent":"p","x":10,"rotation":)" + std::to_string(c.rotation) +
            R"(,"transform":")" + c.mode + R"("}]})");
        ASSERT_NE(loaded.data, nullptr) << loaded.error;
        skel::Skeleton skeleton(*loaded.data);
        // The scale is set on the skeleton rather than in the JSON, and before the update that has
        // to take it into account.
        skeleton.scaleX = c.skeletonScaleX;
        skeleton.updateWorldTransform();
        const skel::Bone& child = *skeleton.findBone("child");
        EXPECT_NEAR(child.a, c.a, kEps);
        EXPECT_NEAR(child.b, c.b, kEps);
        EXPECT_NEAR(child.c, c.c, kEps);
        EXPECT_NEAR(child.d, c.d, kEps);
        // Every mode inherits the translation.
        const skel::Bone& parent = *skeleton.findBone("p");
        // The child sits at (10, 0) in its parent, so only a and c of the parent count. Under the
        // uneven parent that is (17.32, 10).
        EXPECT_NEAR(child.worldX, parent.a * 10 + parent.worldX, kEps);
        EXPECT_NEAR(child.worldY, parent.c * 10 + parent.worldY, kEps);
    }
}

TEST(UpdateOrder, AppliedPoseIsDerivedBackFromTheWorldTransform) {
    // Flipping the sign of the y scale and turning the y axis by 180° gives the same matrix, so a
    // matrix alone fits two answers. The negative case requires the one with the sign in the scale
    // and the shear still at 25°.
    for (float scaleY : {0.8f, -0.8f}) {
        SCOPED_TRACE(scaleY);
        auto loaded = skeltest::readSkeleton(
            std::string(R"({"bones":[{"name":"root","rotation":20,"scaleX":1.5,"scaleY":0.7},)") +
            R"({"name":"b","parent":"root","x":3,"y":-2,"rotation":33,"scaleX":1.2,"scaleY":)" +
            std::to_string(scaleY) + R"(,"shearY":25}]})");
        ASSERT_NE(loaded.data, nullptr) << loaded.error;
        skel::Skeleton skeleton(*loaded.data);
        skeleton.updateWorldTransform();
        skel::Bone& b = *skeleton.findBone("b");
        // Zeroing these first means the position, rotation and shear checks can pass only on
        // values worked out again from the world matrix, not on those left by the update. The root
        // is turned and unevenly scaled, so its transform has to be undone on the way.
        b.ax = b.ay = b.arotation = b.ashearY = 0;
        b.markAppliedStale();
        b.updateAppliedTransform();
        EXPECT_NEAR(b.ax, 3, kEps);
        EXPECT_NEAR(b.ay, -2, kEps);
        EXPECT_NEAR(b.arotation, 33, kEps);
        EXPECT_NEAR(b.ascaleX, 1.2f, kEps);
        EXPECT_NEAR(b.ascaleY, scaleY, kEps);
        EXPECT_NEAR(b.ashearY, 25, kEps);
    }
}

TEST(UpdateOrder, PointAttachmentsFollowTheirBone) {
    struct Case {
        const char* bone;
        float px, py, rotation;
        float x, y, worldRotation;
    };
    // A point 10 along x of a bone turned 90° at (100, 50) lands at (100, 60). Rotation goes
    // through the bone's matrix as a direction, not as a sum of angles: 45° under scaleX 2 points
    // along (2, 1), which is 26.5651°, and 30° under scaleX -1 becomes 150°.
    const Case cases[] = {
        {R"("x":100,"y":50,"rotation":90)", 10, 0, 0, 100, 60, 90},
        {R"("x":100,"y":50,"rotation":90)", 10, 0, 30, 100, 60, 120},
        {R"("scaleX":2)", 0, 0, 45, 0, 0, 26.5651f},
        {R"("scaleX":-1)", 0, 0, 30, 0, 0, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bone);
        char point[128];
        std::snprintf(point, sizeof point, R"({"type":"point","x":%g,"y":%g,"rotation":%g})", c.px, c.py,
                      c.rotation);
        auto loaded = skeltest::readSkeleton(std::string(R"({"bones":[{"name":"root",)") + c.bone +
                                             R"(}],"slots":[{"name":"s","bone":"root","attachment":"muzzle"}],
            "skins":[{"name":"default","attachments":{"s":{"muzzle":)" +
                                             point + "}}}]}");
        ASSERT_NE(loaded.data, nullptr) << loaded.error;
        skel::Skeleton skeleton(*loaded.data);
        const skel::Slot& slot = *skeleton.findSlot("s");
        ASSERT_NE(slot.attachment(), nullptr);
        // The cast below is unchecked, so the type has to be asserted before it.
        ASSERT_EQ(slot.attachment()->type(), skel::AttachmentType::Point);
        const auto& muzzle = *static_cast<const skel::PointAttachment*>(slot.attachment());
        eng::Vec2 at = muzzle.computeWorldPosition(slot.bone());
        EXPECT_NEAR(at.x, c.x, kEps);
        EXPECT_NEAR(at.y, c.y, kEps);
        // The difference is wrapped so that the same direction given a full turn apart, such as
        // 150° and -210°, still matches.
        EXPECT_NEAR(skel::wrapDegrees(muzzle.computeWorldRotation(slot.bone()) - c.worldRotation), 0, kEps);
    }
}

}  // namespace
