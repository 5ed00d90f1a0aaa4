// Replays the skeleton and atlas fuzz seeds, and every input kept from a fuzzer crash, through the readers in
// the sanitized test build, so a fixed crash stays fixed without running the fuzzer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/base/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "tests/skeleton/SkeletonFixtures.h"
#include "tests/support/FuzzCorpus.h"

namespace {

// Each input is read, or refused with an error text; what is read can be played.
TEST(SkeletonFuzzCorpus, SkeletonInputsReadOrFailWithAnError) {
    for (const auto& [name, bytes] : mivel::test::fuzzCorpus("skeleton_json")) {
        SCOPED_TRACE(name);
        auto loaded = skeltest::readSkeleton(bytes);
        if (!loaded.data) {
            EXPECT_FALSE(loaded.error.empty());
            continue;
        }
        skel::Skeleton skeleton(*loaded.data);
        for (const auto& skin : loaded.data->skins)
            skeleton.setSkin(skin.get());
        skel::AnimationState state(*loaded.data);
        for (const auto& animation : loaded.data->animations) {
            state.setAnimation(0, *animation, true);
            for (float dt : {0.1f, -0.3f, 2.0f}) {
                state.update(dt);
                state.apply(skeleton);
                skeleton.updateWorldTransform();
            }
        }
    }
}

// The seed with every constraint and the newer attachment kinds is read, not refused.
TEST(SkeletonFuzzCorpus, TheRiggedSeedReads) {
    for (const auto& [name, bytes] : mivel::test::fuzzCorpus("skeleton_json")) {
        if (name.find("rig.json") == std::string::npos) continue;
        auto loaded = skeltest::readSkeleton(bytes);
        ASSERT_NE(loaded.data, nullptr) << loaded.error;
        EXPECT_EQ(loaded.data->ikConstraints.size(), 2u);
        EXPECT_EQ(loaded.data->pathConstraints.size(), 1u);
        return;
    }
    ADD_FAILURE() << "rig.json is not in the corpus";
}

TEST(SkeletonFuzzCorpus, AtlasInputsParseOrFailWithAnError) {
    for (const auto& [name, bytes] : mivel::test::fuzzCorpus("atlas")) {
        SCOPED_TRACE(name);
        std::string error;
        auto atlas = skel::Atlas::parse(bytes, "", {}, &error);
        if (atlas) {
            for (const auto& region : atlas->regions())
                EXPECT_NE(atlas->findRegion(region->name), nullptr);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

}  // namespace
