// A kit test fixture with pictures: small flat-colour PNGs written at test time into a folder searched first,
// and helpers to ask which file a sprite shows and to let background loads report.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/NullBackend.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/render/Texture2D.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "tests/kit/KitFixture.h"

namespace mivel::test {

class PictureFixture : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        eng::FileUtils& files = eng::FileUtils::getInstance();
        savedSearchPaths_ = files.searchPaths();
        folder_ = harness->writablePath() + "pictures/";
        files.addSearchPath(folder_, true);
        files.purgeCachedEntries();
        writePicture("base/none.png", 2, 2, {0, 0, 0, 0});
    }
    void TearDown() override {
        eng::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
        eng::FileUtils::getInstance().purgeCachedEntries();
        KitFixture::TearDown();
    }

    // A w x h picture of one colour, found under `name`.
    void writePicture(const std::string& name, int w, int h,
                      eng::Color4B colour = {200, 100, 50, 255}) const {
        std::vector<uint8_t> pixels;
        pixels.reserve(size_t(w) * size_t(h) * 4);
        for (int i = 0; i < w * h; ++i)
            pixels.insert(pixels.end(), {colour.r, colour.g, colour.b, colour.a});
        eng::Image image;
        ASSERT_TRUE(image.initWithRgba(std::move(pixels), w, h));
        std::string path = folder_ + name;
        ASSERT_TRUE(eng::FileUtils::getInstance().createDirectory(path.substr(0, path.rfind('/'))));
        ASSERT_TRUE(image.saveToFile(path));
    }

    // The file a texture was loaded from, relative to the picture folder (or the full key for other
    // textures).
    static std::string fileOf(const eng::Texture2D* texture) {
        std::string key = eng::TextureCache::getInstance().getKeyForTexture(texture);
        size_t at = key.find("/pictures/");
        return at == std::string::npos ? key : key.substr(at + 10);
    }

    // Frames run until no background load is waiting (the decoder runs in real time), then one more for
    // reports of textures that were already cached.
    void settle() const {
        EXPECT_TRUE(harness->runUntil(
            [] { return eng::TextureCache::getInstance().getPendingAsyncCount() == 0; }, 60));
        harness->step();
    }

    static eng::NullBackend& backend() {
        return dynamic_cast<eng::NullBackend&>(eng::Director::getInstance().getRenderer().backend());
    }

private:
    std::string folder_;
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace mivel::test
