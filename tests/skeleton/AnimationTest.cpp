// Animations applied directly: timeline values, curves, blending, time wrapping and the events passed.
#include <gtest/gtest.h>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/BoneTimelines.h"
#include "platform/skeleton/Skeleton.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

using skeltest::loadFixture;
using skeltest::readSkeleton;

constexpr float kEps = 1e-4f;

TEST(Animation, RotationKeysAddToTheSetupPose) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    const skel::Animation& idle = *loaded.data->findAnimation("aniIdle");
    // Pairs of time and expected rotation, following 90 + 90 * time between the keys at 0 and 1 s.
    // Without looping, times outside that range hold the nearest key: 7 gives 180 and -1 gives 90.
    const std::pair<float, float> cases[] = {{0, 90}, {0.5f, 135}, {1, 180}, {7, 180}, {-1, 90}};
    for (const auto& [time, rotation] : cases) {
        // The null argument means that no events are collected; just the pose matters here.
        idle.apply(skeleton, 0, time, false, nullptr);
        EXPECT_NEAR(skeleton.findBone("bone")->rotation, rotation, kEps) << time;
    }
    // Looping wraps any time, negative ones included.
    idle.apply(skeleton, 0, -0.25f, true, nullptr);
    EXPECT_NEAR(skeleton.findBone("bone")->rotation, 90 + 67.5f, kEps);
    // 2.5 s in a 1 s loop is the same moment as 0.5 s, so 135 degrees.
    idle.apply(skeleton, 0, 2.5f, true, nullptr);
    EXPECT_NEAR(skeleton.findBone("bone")->rotation, 135, kEps);
}

TEST(Animation, CurvesLinearSteppedBezierAndTheShortWayRound) {
    // One root bone with four small animations, each keyed at 0 and 1 s. Fields left out take
    // their neutral value, so the first scale key means 1 for both axes.
    auto loaded = readSkeleton(R"({"bones":[{"name":"root"}],"animations":{
        "stepped":{"bones":{"root":{"translate":[{"time":0,"x":0,"curve":"stepped"},{"time":1,"x":10}]}}},
        "bezier":{"bones":{"root":{"translate":[{"time":0,"x":0,"curve":0.25,"c2":0,"c3":0.75,"c4":1},
                                               {"time":1,"x":40}]}}},
        "wrap":{"bones":{"root":{"rotate":[{"time":0,"angle":350},{"time":1,"angle":10}]}}},
        "scale":{"bones":{"root":{"scale":[{"time":0},{"time":1,"x":3,"y":0}]}}}}})");
    ASSERT_NE(loaded.data, nullptr) << loaded.error;
    skel::Skeleton skeleton(*loaded.data);
    skel::Bone& root = *skeleton.rootBone();
    // Poses the root at one moment without looping. Each animation keys only its own property, so
    // the checks do not disturb one another.
    auto at = [&](const char* animation, float time) {
        loaded.data->findAnimation(animation)->apply(skeleton, 0, time, false, nullptr);
    };
    // A stepped key keeps its value right up to the time of the next key and then jumps.
    at("stepped", 0.99f);
    EXPECT_FLOAT_EQ(root.x, 0);
    at("stepped", 1);
    EXPECT_FLOAT_EQ(root.x, 10);
    // Control points (0.25, 0) and (0.75, 1): the curve parameter 0.25 sits at x = 0.2265625, y = 0.15625.
    at("bezier", 0.2265625f);
    // The eased share is 0.15625 and not the linear 0.2265625, so x is 6.25. These checks allow
    // 1e-3, more than kEps.
    EXPECT_NEAR(root.x, 40 * 0.15625f, 1e-3);
    at("bezier", 0.5f);
    EXPECT_NEAR(root.x, 20, 1e-3);
    // From 350 to 10 the short way is +20 degrees: halfway is 360, which wraps to 0, and a quarter
    // of the way is 355.
    at("wrap", 0.5f);
    EXPECT_NEAR(skel::wrapDegrees(root.rotation), 0, kEps);  // through 0°, not back through 180°
    at("wrap", 0.25f);
    EXPECT_NEAR(root.rotation, 355, kEps);
    at("scale", 0.5f);
    EXPECT_NEAR(root.scaleX, 2, kEps);
    // y goes from the default 1 to 0, so halfway it is 0.5; x goes from 1 to 3 and is 2.
    EXPECT_NEAR(root.scaleY, 0.5f, kEps);
}

TEST(Animation, OlderBezierArrayEasesTheSameWay) {
    auto loaded = loadFixture("legacy.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    // The same curve and moment as in the bezier case above, but read from the older array form,
    // so the expected share is again 0.15625, here of 40 degrees.
    loaded.data->findAnimation("wave")->apply(skeleton, 0, 0.2265625f, false, nullptr);
    EXPECT_NEAR(skeleton.findBone("arm")->rotation, 40 * 0.15625f, 1e-3);
}

TEST(Animation, SlotColourAttachmentAndDrawOrderKeys) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    const skel::Animation& swap = *loaded.data->findAnimation("aniSwap");
    skel::Slot& box = *skeleton.findSlot("box");

    swap.apply(skeleton, 0, 0.25f, false, nullptr);
    EXPECT_EQ(box.attachment()->name(), "box");  // before the first attachment key: the setup attachment
    EXPECT_EQ(skeleton.drawOrder()[0], &box);
    // Green falls evenly from 1 to 0 over the second: 0.75 at a quarter, 0.5 at half.
    EXPECT_NEAR(box.color.g, 0.75f, kEps);

    swap.apply(skeleton, 0, 0.5f, false, nullptr);
    EXPECT_EQ(box.attachment()->name(), "boxHit");
    EXPECT_NEAR(box.color.r, 1, kEps);
    EXPECT_NEAR(box.color.g, 0.5f, kEps);
    // Alpha ends at 128 of 255, so halfway it is the mean of 1 and 0.50196, about 0.751.
    EXPECT_NEAR(box.color.a, (1 + 128 / 255.0f) / 2, kEps);
    // The box moves two places up: hit, hat, box.
    EXPECT_EQ(skeleton.drawOrder()[0], skeleton.findSlot("hit"));
    EXPECT_EQ(skeleton.drawOrder()[1], skeleton.findSlot("hat"));
    EXPECT_EQ(skeleton.drawOrder()[2], &box);

    // Half weight over the setup pose.
    swap.apply(skeleton, 0, 1, false, nullptr, 0.5f, skel::MixBlend::Setup);
    EXPECT_NEAR(box.color.g, 0.5f, kEps);
    EXPECT_EQ(box.attachment()->name(), "boxHit");  // discrete keys switch at half weight
    // Below half weight a discrete key does not apply, and the Setup blend brings the setup
    // attachment back, although the previous call had switched it.
    swap.apply(skeleton, 0, 1, false, nullptr, 0.4f, skel::MixBlend::Setup);
    EXPECT_EQ(box.attachment()->name(), "box");
}

TEST(Animation, BlendingOverTheCurrentPose) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    skel::Skeleton skeleton(*loaded.data);
    skel::Bone& bone = *skeleton.findBone("bone");
    bone.rotation = 0;
    // aniTurn keys -90 over the setup 90, so 0; from 0 at half weight stays 0; from 170 it goes the short
    // way.
    const skel::Animation& turn = *loaded.data->findAnimation("aniTurn");
    // Replace starts from the bone's present rotation, so each call depends on the value set just
    // before it.
    turn.apply(skeleton, 0, 0, false, nullptr, 0.5f, skel::MixBlend::Replace);
    EXPECT_NEAR(bone.rotation, 0, kEps);
    bone.rotation = 170;
    turn.apply(skeleton, 0, 0, false, nullptr, 0.5f, skel::MixBlend::Replace);
    // Half of the way from 170 down to 0 is 85, without going round through 180; -170 below
    // mirrors it.
    EXPECT_NEAR(bone.rotation, 85, kEps);
    bone.rotation = -170;
    turn.apply(skeleton, 0, 0, false, nullptr, 0.5f, skel::MixBlend::Replace);
    EXPECT_NEAR(bone.rotation, -85, kEps);
    // Before the first key, Replace leaves the property alone and Setup restores it.
    const skel::Animation& swap = *loaded.data->findAnimation("aniSwap");
    // Chosen by hand to differ from the setup attachment, otherwise the two blends could not be
    // told apart.
    skeleton.setAttachment("box", "boxHit");
    swap.apply(skeleton, 0, 0.25f, false, nullptr, 1, skel::MixBlend::Replace);
    EXPECT_EQ(skeleton.findSlot("box")->attachment()->name(), "boxHit");
    swap.apply(skeleton, 0, 0.25f, false, nullptr, 1, skel::MixBlend::Setup);
    EXPECT_EQ(skeleton.findSlot("box")->attachment()->name(), "box");
}

// One playback step from lastTime to time. fromStart decides whether a key exactly at lastTime
// counts.
struct EventCase {
    float lastTime, time;
    bool loop, fromStart;
    std::vector<int> expected;  // the int values of the "step" keys at 0, 0.5 and 1 (1, 2, 3)
};

// Going forward, a key counts when it lies after lastTime and up to time: from 0 to 0.6 gives just
// key 2 unless fromStart lets in the key at 0. Going back, keys come in reverse order. Across the
// loop, 0.6 to 1.2 plays to the end (3) and on from the beginning (1). From 1.2 back to 0.4 it
// runs from 0.2 down to the start (1), then from the end down to 0.4 (2), without repeating the
// key at 1. A step of no length passes nothing.
TEST(Animation, EventsPassedForwardBackwardAndAcrossTheLoop) {
    auto loaded = loadFixture("box.json");
    ASSERT_NE(loaded.data, nullptr);
    const skel::Animation& steps = *loaded.data->findAnimation("aniSteps");
    const EventCase cases[] = {
        {0, 0.6f, false, true, {1, 2}},
        {0, 0.6f, false, false, {2}},
        {-1, 0.6f, false, false, {1, 2}},
        {0.6f, 5, false, false, {3}},
        {1, 5, false, false, {}},
        {0.5f, 0.5f, false, true, {}},
        {0.6f, 1.2f, true, false, {3, 1}},
        {0.2f, 9.7f, true, false, {2, 3, 1, 2}},  // a long step wraps once, not nine times
        {0.6f, 0.1f, false, false, {2}},
        {0.6f, -0.5f, false, false, {2, 1}},
        {1.2f, 0.4f, true, false, {1, 2}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lastTime << " -> " << c.time << (c.loop ? " loop" : ""));
        std::vector<const skel::Event*> events;
        steps.collectEvents(c.lastTime, c.time, c.loop, c.fromStart, events);
        std::vector<int> values;
        // Only the int values are compared, but as a whole list, so the order and any repeats
        // matter too.
        for (const skel::Event* e : events)
            values.push_back(e->intValue);
        EXPECT_EQ(values, c.expected);
    }
}

}  // namespace
