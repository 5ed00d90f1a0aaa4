// IK, transform and path constraints on small hand-made skeletons, against numbers worked out by hand (law of
// cosines, rotation matrices, Bezier curves evaluated by hand or with a few lines of arithmetic).
#include <gtest/gtest.h>

#include <cmath>

#include "platform/skeleton/BoneTimelines.h"
#include "platform/skeleton/Skeleton.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

constexpr float kEps = 1e-3f;

// The angle `actual` is `expected`, whole turns apart or not.
void expectAngle(float actual, float expected, float eps = kEps) {
    EXPECT_NEAR(skel::wrapDegrees(actual - expected), 0, eps) << actual << " vs " << expected;
}

struct Posed {
    skeltest::Loaded loaded;
    std::unique_ptr<skel::Skeleton> skeleton;
    skel::Bone& bone(const char* name) { return *skeleton->findBone(name); }
};

Posed pose(const std::string& json) {
    Posed p{skeltest::readSkeleton(json), nullptr};
    EXPECT_NE(p.loaded.data, nullptr) << p.loaded.error;
    if (p.loaded.data) p.skeleton = std::make_unique<skel::Skeleton>(*p.loaded.data);
    return p;
}

struct OneBoneCase {
    const char* name;
    const char* bones;  // JSON of the bones; "b" is constrained, "t" is the target
    const char* ik;     // extra IK fields
    float rotation, scaleX, scaleY;
    float worldAngle;  // the bone's world x axis afterwards
};

TEST(IkConstraint, OneBoneAimsInItsParentsFrame) {
    const OneBoneCase cases[] = {
        // Parent scaled (2, 1): the target (2, 2) is (1, 2) in parent space; aiming there makes the world
        // axis
        // point at 45°, through the target. Aiming with the world angle would miss.
        {"uneven parent scale", R"({"name":"root","scaleX":2},{"name":"b","parent":"root","length":5},
            {"name":"t","parent":"root","x":1,"y":2})",
         "", 63.4349f, 1, 1, 45},
        {"straight up", R"({"name":"root"},{"name":"b","parent":"root","x":10,"length":5},
            {"name":"t","parent":"root","x":10,"y":10})",
         "", 90, 1, 1, 90},
        {"quarter mix", R"({"name":"root"},{"name":"b","parent":"root","x":10,"length":5},
            {"name":"t","parent":"root","x":10,"y":10})",
         R"("mix":0.25,)", 22.5f, 1, 1, 22.5f},
        {"stretch to twice the length", R"({"name":"root"},{"name":"b","parent":"root","x":10,"length":5},
            {"name":"t","parent":"root","x":10,"y":10})",
         R"("stretch":true,)", 90, 2, 1, 90},
        {"half stretch, uniform", R"({"name":"root"},{"name":"b","parent":"root","x":10,"length":5},
            {"name":"t","parent":"root","x":10,"y":10})",
         R"("stretch":true,"uniform":true,"mix":0.5,)", 45, 1.5f, 1.5f, 45},
        {"compress toward a near target", R"({"name":"root"},{"name":"b","parent":"root","length":10},
            {"name":"t","parent":"root","x":4})",
         R"("compress":true,)", 0, 0.4f, 1, 0},
        {"stretch ignores a near target", R"({"name":"root"},{"name":"b","parent":"root","length":10},
            {"name":"t","parent":"root","x":4})",
         R"("stretch":true,)", 0, 1, 1, 0},
        // A bone that ignores its parent's turn aims in the skeleton's frame: from its origin (0, 10) the
        // target (10, 10) lies along the skeleton's x axis whatever the parent's 90°.
        {"only translation", R"({"name":"root","rotation":90},{"name":"b","parent":"root","x":10,"length":5,
            "transform":"onlyTranslation"},{"name":"t","parent":"root","y":-10,"x":10})",
         "", 0, 1, 1, 0},
        // FK 170°, aim −170°: half way is 180°, the short way round.
        {"blend the short way", R"({"name":"root"},{"name":"b","parent":"root","rotation":170,"length":5},
            {"name":"t","parent":"root","x":-9.8481,"y":-1.7365})",
         R"("mix":0.5,)", 180, 1, 1, 180},
    };
    for (const OneBoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        Posed p = pose(std::string(R"({"bones":[)") + c.bones + R"(],"ik":[{"name":"aim",)" + c.ik +
                       R"("bones":["b"],"target":"t"}]})");
        ASSERT_NE(p.skeleton, nullptr);
        p.skeleton->updateWorldTransform();
        skel::Bone& b = p.bone("b");
        expectAngle(b.arotation, c.rotation);
        EXPECT_NEAR(b.ascaleX, c.scaleX, kEps);
        EXPECT_NEAR(b.ascaleY, c.scaleY, kEps);
        expectAngle(b.worldRotation(), c.worldAngle);
        EXPECT_FLOAT_EQ(b.rotation, p.loaded.data->bones[1]->rotation);  // the local pose is left alone
    }
}

struct TwoBoneCase {
    const char* name;
    float targetX;
    const char* ik;
    float parent, child;  // applied rotations
    float tipX, tipY;     // the end of the child bone (length 4)
};

TEST(IkConstraint, TwoBonesFoldByTheLawOfCosines) {
    // Upper bone 3 long, lower bone 4 long from (3, 0): the triangle 3-4-5 gives a right angle at the joint.
    const TwoBoneCase cases[] = {
        {"bend positive", 5, "", -53.1301f, 90, 5, 0},
        {"bend negative", 5, R"("bendPositive":false,)", 53.1301f, -90, 5, 0},
        {"out of reach: straight", 10, "", 0, 0, 7, 0},
        {"too near: folded back", 0.5f, "", 180, 180, 1, 0},
        {"half mix from a straight pose", 5, R"("mix":0.5,)", -26.5651f, 45, 6.4780f, -0.0767f},
        // Softness 1: a target 7 away is eased to 6.75 before solving.
        {"softened", 7, R"("softness":1,)", -17.7942f, 31.0441f, 6.75f, 0},
        {"softened, far enough to straighten", 9, R"("softness":1,)", 0, 0, 7, 0},
        {"stretch scales the parent", 14, R"("stretch":true,)", 0, 0, 14, 0},
    };
    for (const TwoBoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        char json[1024];
        std::snprintf(json, sizeof json, R"({"bones":[{"name":"root"},{"name":"p","parent":"root","length":3},
            {"name":"c","parent":"p","x":3,"length":4},{"name":"t","parent":"root","x":%g}],
            "ik":[{"name":"leg",%s"bones":["p","c"],"target":"t"}]})",
                      c.targetX, c.ik);
        Posed p = pose(json);
        ASSERT_NE(p.skeleton, nullptr);
        p.skeleton->updateWorldTransform();
        expectAngle(p.bone("p").arotation, c.parent);
        expectAngle(p.bone("c").arotation, c.child);
        eng::Vec2 tip = p.bone("c").localToWorld({4, 0});
        EXPECT_NEAR(tip.x, c.tipX, kEps);
        EXPECT_NEAR(tip.y, c.tipY, kEps);
    }
}

TEST(IkConstraint, KeysChangeMixAndBendDirection) {
    Posed p = pose(R"({"bones":[{"name":"root"},{"name":"p","parent":"root","length":3},
        {"name":"c","parent":"p","x":3,"length":4},{"name":"t","parent":"root","x":5}],
        "ik":[{"name":"leg","bones":["p","c"],"target":"t"}],
        "animations":{"a":{"ik":{"leg":[{"mix":0,"bendPositive":false},
                                        {"time":1,"mix":1,"bendPositive":false}]}}}})");
    ASSERT_NE(p.skeleton, nullptr);
    const skel::Animation& a = *p.loaded.data->findAnimation("a");
    a.apply(*p.skeleton, 0, 1, false, nullptr);
    p.skeleton->updateWorldTransform();
    expectAngle(p.bone("c").arotation, -90);
    a.apply(*p.skeleton, 0, 0.5f, false, nullptr);
    p.skeleton->updateWorldTransform();
    EXPECT_NEAR(p.skeleton->findIkConstraint("leg")->mix, 0.5f, kEps);
    expectAngle(p.bone("c").arotation, -45);
    p.skeleton->setToSetupPose();
    EXPECT_EQ(p.skeleton->findIkConstraint("leg")->bendDirection, 1);
}

TEST(IkConstraint, KeysSwitchStretchAndCompressAndBlendSoftness) {
    // The flags take the key at or before the time; softness follows the curve. One bone 5 long aims at a
    // target 10 away (stretch doubles it); the chain 3 + 4 reaches for a target 7 away (softness 1 eases it
    // to 6.75, the joint then bends 31.0441°; softness 0.5 eases it to 6.875, 21.9156°: cos = (6.875² −
    // 25)/24).
    Posed p = pose(R"({"bones":[{"name":"root"},{"name":"b","parent":"root","length":5},
        {"name":"t","parent":"root","x":10},{"name":"p","parent":"root","length":3},
        {"name":"c","parent":"p","x":3,"length":4},{"name":"u","parent":"root","x":7}],
        "ik":[{"name":"reach","bones":["b"],"target":"t"},{"name":"leg","bones":["p","c"],"target":"u"}],
        "animations":{"a":{"ik":{"reach":[{"stretch":true},{"time":1,"compress":true}],
                                 "leg":[{"softness":0},{"time":1,"softness":1}]}}}})");
    ASSERT_NE(p.skeleton, nullptr);
    struct Case {
        float time;
        float scaleX;  // of "b"
        float joint;   // "c"'s applied rotation
    };
    const Case cases[] = {{0, 2, 0}, {0.5f, 2, 21.9156f}, {1, 1, 31.0441f}};
    const skel::Animation& a = *p.loaded.data->findAnimation("a");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        a.apply(*p.skeleton, 0, c.time, false, nullptr);
        p.skeleton->updateWorldTransform();
        EXPECT_NEAR(p.bone("b").ascaleX, c.scaleX, kEps);
        expectAngle(p.bone("c").arotation, c.joint);
    }
}

TEST(TransformConstraint, KeysBlendTheMixes) {
    Posed p = pose(R"({"bones":[{"name":"root"},{"name":"t","parent":"root","rotation":80},
        {"name":"b","parent":"root"}],"transform":[{"name":"tc","bones":["b"],"target":"t","rotateMix":0}],
        "animations":{"a":{"transform":{"tc":[{"rotateMix":0},{"time":1,"rotateMix":1,"translateMix":0}]}}}})");
    ASSERT_NE(p.skeleton, nullptr);
    p.loaded.data->findAnimation("a")->apply(*p.skeleton, 0, 0.25f, false, nullptr);
    p.skeleton->updateWorldTransform();
    EXPECT_NEAR(p.skeleton->findTransformConstraint("tc")->rotateMix, 0.25f, kEps);
    EXPECT_NEAR(p.skeleton->findTransformConstraint("tc")->translateMix, 0.75f, kEps);
    expectAngle(p.bone("b").worldRotation(), 20);
    p.skeleton->setToSetupPose();
    EXPECT_FLOAT_EQ(p.skeleton->findTransformConstraint("tc")->rotateMix, 0);
}

struct TransformCase {
    const char* name;
    const char* target;      // pose of the target "t" under the root
    const char* bone;        // pose of "b" under the root
    const char* constraint;  // offsets, mixes and modes
    float angle, x, y;       // b's world x axis and position afterwards
    float scaleX, yAngle;    // |X| and the y axis direction afterwards
};

TEST(TransformConstraint, FourModesAgainstHandWorkedPoses) {
    // A target turned 90° at (100, 0) with offset x 10 has its offset point 10 up from it, at (100, 10).
    constexpr const char* kTurned = R"("x":100,"rotation":90)";
    constexpr const char* kNoScaleNoShear = R"("scaleMix":0,"shearMix":0)";
    constexpr const char* kOnlyScale = R"("rotateMix":0,"translateMix":0,"scaleMix":0.5,"shearMix":0)";
    constexpr const char* kOnlyShear = R"("rotateMix":0,"translateMix":0,"scaleMix":0,"shearMix":0.5)";
    constexpr const char* kOnlyRotate =
        R"("rotation":5,"rotateMix":0.5,"translateMix":0,"scaleMix":0,"shearMix":0)";
    const std::string worldAbsolute = std::string(R"("x":10,"rotateMix":0.5,)") + kNoScaleNoShear;
    const std::string worldRelative = worldAbsolute + R"(,"relative":true)";
    const std::string scaleRelative = std::string(kOnlyScale) + R"(,"relative":true)";
    const std::string shearRelative = std::string(kOnlyShear) + R"(,"relative":true)";
    const std::string localAbsolute = std::string(kOnlyRotate) + R"(,"local":true)";
    const std::string localRelative = localAbsolute + R"(,"relative":true)";
    const TransformCase cases[] = {
        {"world, absolute", kTurned, R"("rotation":30,"x":20,"y":5)", worldAbsolute.c_str(), 60, 100, 10, 1,
         150},
        {"world, relative", kTurned, R"("rotation":30,"x":20,"y":5)", worldRelative.c_str(), 75, 120, 15, 1,
         165},
        {"scale, absolute", R"("scaleX":3)", R"("scaleX":2)", kOnlyScale, 0, 0, 0, 2.5f, 90},
        {"scale, relative", R"("scaleX":3)", R"("scaleX":2)", scaleRelative.c_str(), 0, 0, 0, 4, 90},
        {"shear, absolute", R"("shearY":20)", R"("shearY":10)", kOnlyShear, 0, 0, 0, 1, 105},
        {"shear, relative", R"("shearY":20)", R"("shearY":10)", shearRelative.c_str(), 0, 0, 0, 1, 110},
        {"local, absolute", R"("rotation":50)", R"("rotation":10)", localAbsolute.c_str(), 32.5f, 0, 0, 1,
         122.5f},
        {"local, relative", R"("rotation":50)", R"("rotation":10)", localRelative.c_str(), 37.5f, 0, 0, 1,
         127.5f},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        Posed p = pose(std::string(R"({"bones":[{"name":"root"},{"name":"t","parent":"root",)") + c.target +
                       R"(},{"name":"b","parent":"root",)" + c.bone + R"(}],"transform":[{"name":"tc",)" +
                       c.constraint + R"(,"bones":["b"],"target":"t"}]})");
        ASSERT_NE(p.skeleton, nullptr);
        p.skeleton->updateWorldTransform();
        skel::Bone& b = p.bone("b");
        expectAngle(b.worldRotation(), c.angle);
        EXPECT_NEAR(b.worldX, c.x, kEps);
        EXPECT_NEAR(b.worldY, c.y, kEps);
        EXPECT_NEAR(b.worldScaleX(), c.scaleX, kEps);
        expectAngle(b.worldRotationY(), c.yAngle);
    }
}

}  // namespace
