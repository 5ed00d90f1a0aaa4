// A fixture for skeleton node tests: the kit fixture, an empty skeleton cache, and an in-memory picture
// standing in for the page "box.png" of the hand-written box skeleton (registered by name, so the page gets
// it without any file).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSkeletonData.h"
#include "kit/TQSkeletonDataCache.h"
#include "kit/TQSkeletonTextures.h"
#include "platform/engine/render/Texture2D.h"
#include "tests/kit/KitFixture.h"

namespace mivel::test {

inline std::string skeletonFixture(const std::string& name) {
    return std::string(MIVEL_SOURCE_DIR) + "/tests/fixtures/skeleton/" + name;
}

// RGBA pixels of one colour.
inline std::vector<uint8_t> filled(int width, int height, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = r, pixels[i + 1] = g, pixels[i + 2] = b, pixels[i + 3] = a;
    }
    return pixels;
}

class SkeletonFixture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        page = eng::Texture2D::newWithPixels(64, 64, filled(64, 64, 10, 20, 30, 255), true);
        tq::_addSlotAttachmentTexture("box.png", page);
    }
    void TearDown() override {
        KitFixture::TearDown();
        page->release();
    }

    static TQSkeletonAnimation* createBox() {
        return TQSkeletonAnimation::createWithFile(skeletonFixture("box.json"), skeletonFixture("box.atlas"));
    }

    eng::Texture2D* page = nullptr;  // 64 x 64, owned by the fixture
};

}  // namespace mivel::test
