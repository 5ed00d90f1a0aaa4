// Loading the hand-written skeleton fixtures (and skeleton text written inside a test) for the runtime's
// tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/Atlas.h"
#include "platform/skeleton/AttachmentLoader.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/skeleton/SkeletonJson.h"

namespace skeltest {

inline std::string fixturePath(const std::string& name) {
    return std::string(MIVEL_SOURCE_DIR) + "/tests/fixtures/skeleton/" + name;
}

// Atlas, loader and data, destroyed in the reverse order (data points into the atlas).
struct Loaded {
    std::unique_ptr<skel::Atlas> atlas;
    std::unique_ptr<skel::AtlasAttachmentLoader> loader;
    std::unique_ptr<skel::SkeletonData> data;
    std::string error;
};

inline Loaded loadAtlas(skel::TextureHooks hooks = {}) {
    Loaded loaded;
    loaded.atlas = skel::Atlas::loadFile(fixturePath("box.atlas"), std::move(hooks), &loaded.error);
    if (loaded.atlas) loaded.loader = std::make_unique<skel::AtlasAttachmentLoader>(*loaded.atlas);
    return loaded;
}

// A fixture file read against box.atlas; the test fails when it cannot be read.
inline Loaded loadFixture(const std::string& json, skel::TextureHooks hooks = {}) {
    Loaded loaded = loadAtlas(std::move(hooks));
    if (!loaded.loader) {
        ADD_FAILURE() << loaded.error;
        return loaded;
    }
    skel::SkeletonJson reader(*loaded.loader);
    loaded.data = reader.readFile(fixturePath(json));
    loaded.error = reader.error();
    EXPECT_NE(loaded.data, nullptr) << loaded.error;
    return loaded;
}

// Skeleton text read against box.atlas; `data` is null and `error` set when the reader refuses it.
inline Loaded readSkeleton(const std::string& text, float scale = 1) {
    Loaded loaded = loadAtlas();
    if (!loaded.loader) return loaded;
    skel::SkeletonJson reader(*loaded.loader);
    reader.setScale(scale);
    loaded.data = reader.readText(text);
    loaded.error = reader.error();
    return loaded;
}

// Element-wise comparison of float lists with a tolerance.
inline void expectNear(const std::vector<float>& actual, const std::vector<float>& expected,
                       float eps = 1e-4f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], eps) << "at " << i;
}

}  // namespace skeltest
