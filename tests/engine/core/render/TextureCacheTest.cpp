// The texture cache: synchronous and asynchronous loads, keys, removal, and bad files.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/render/Sprite.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/Harness.h"

namespace eng::testing {
namespace {

// Writes a w x h PNG of one colour (straight alpha) and answers its path.
std::string writePng(const std::string& path, int w, int h, Color4B c) {
    // Four bytes a pixel. The sides are widened before multiplying so that the product is worked
    // out in size_t rather than int.
    std::vector<uint8_t> rgba(size_t(w) * size_t(h) * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = c.r, rgba[i + 1] = c.g, rgba[i + 2] = c.b, rgba[i + 3] = c.a;
    }
    Image image;
    image.initWithRgba(std::move(rgba), w, h);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so can't
    // be used in a function that answers a string.
    EXPECT_TRUE(image.saveToFile(path));
    return path;
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        cache().removeAllTextures();
        folder_ = harness_.writablePath();
        red_ = writePng(folder_ + "red.png", 4, 2, {255, 0, 0, 255});
        half_ = writePng(folder_ + "half.png", 1, 1, {200, 100, 0, 128});
        // The file exists and has a picture's extension but holds plain text, so it fails in the
        // decoder and not in the file lookup. That keeps it apart from the missing-file case.
        FileUtils::getInstance().writeStringToFile("not a picture", folder_ + "corrupt.png");
    }
    void TearDown() override {
        // PremultipliesUnlessSwitchedOff turns this off on the shared cache; restoring it here
        // keeps later tests on premultiplied textures.
        cache().setPremultiplyAlpha(true);
        cache().removeAllTextures();
    }
    static TextureCache& cache() { return TextureCache::getInstance(); }
    mivel::test::Harness harness_;
    std::string folder_, red_, half_;
};

TEST_F(TextureCacheTest, LoadsOnceAndFindsByNameOrFullPath) {
    Texture2D* texture = cache().addImage(red_);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(texture->getPixelsHigh(), 2);
    EXPECT_EQ(cache().addImage(red_), texture);
    EXPECT_EQ(cache().getTextureForKey(red_), texture);
    // The key is the full path as FileUtils resolves it, which is why different spellings of a
    // file's name can lead to one entry.
    EXPECT_EQ(cache().getKeyForTexture(texture), FileUtils::getInstance().fullPathForFilename(red_));
    EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, PremultipliesUnlessSwitchedOff) {
    Texture2D* premultiplied = cache().addImage(half_);
    ASSERT_NE(premultiplied, nullptr);
    EXPECT_TRUE(premultiplied->hasPremultipliedAlpha());
    // 200 * 128 / 255 is 100 in whole numbers; the tolerance of 1 allows for either way of
    // rounding.
    EXPECT_NEAR(premultiplied->getPixels()[0], 200 * 128 / 255, 1);
    // Has to come before the second load. Otherwise the cache would hand back the premultiplied
    // texture and the new setting would have no effect.
    cache().removeTexture(premultiplied);
    cache().setPremultiplyAlpha(false);
    Texture2D* straight = cache().addImage(half_);
    ASSERT_NE(straight, nullptr);
    EXPECT_FALSE(straight->hasPremultipliedAlpha());
    EXPECT_EQ(straight->getPixels()[0], 200);
}

struct BadFile {
    const char* name;
    const char* file;
    const char* logged;
};

// Built on TextureCacheTest so that corrupt.png is written before each case; `logged` is the part
// of the message that tells the two failures apart.
class BadFiles : public TextureCacheTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, GiveNoTextureAndALogLine) {
    std::string path = folder_ + GetParam().file;
    EXPECT_EQ(cache().addImage(path), nullptr);
    EXPECT_TRUE(logContains(GetParam().logged));
    // Creating a sprite goes through the same failing load and must give null with a log line of
    // its own. The count below shows that a failed load leaves no entry behind.
    EXPECT_EQ(Sprite::create(path), nullptr);
    EXPECT_TRUE(logContains("Sprite: cannot create from"));
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadFiles,
                         ::testing::Values(BadFile{"missing", "missing.png", "no image file"},
                                           BadFile{"corrupt", "corrupt.png", "cannot decode"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCacheTest, ImagesByKeyKeepTheFirstUnderAKey) {
    Image picture;
    picture.initWithRgba(std::vector<uint8_t>(2 * 2 * 4, 255), 2, 2, true);
    Texture2D* first = cache().addImage(picture, "_K_TQ_SC");
    ASSERT_NE(first, nullptr);
    Image other;
    other.initWithRgba(std::vector<uint8_t>(3 * 3 * 4, 0), 3, 3, true);
    // Size and pixels both differ, 3 x 3 against 2 x 2, yet the first texture comes back: the key
    // alone decides. To replace a picture, remove its key first.
    EXPECT_EQ(cache().addImage(other, "_K_TQ_SC"), first);
    EXPECT_EQ(cache().getTextureForKey("_K_TQ_SC"), first);
    cache().removeTextureForKey("_K_TQ_SC");
    EXPECT_EQ(cache().getTextureForKey("_K_TQ_SC"), nullptr);
    EXPECT_EQ(cache().addImage(Image(), "empty"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatOthersHold) {
    // `held` is a reference outside the cache, so only half.png, which nothing else refers to,
    // counts as unused.
    RefPtr<Texture2D> held(cache().addImage(red_));
    cache().addImage(half_);
    EXPECT_EQ(cache().removeUnusedTextures(), 1u);
    EXPECT_EQ(cache().getTextureForKey(red_), held.get());
    EXPECT_EQ(cache().getTextureForKey(half_), nullptr);
}

TEST_F(TextureCacheTest, DirectorPurgeDropsUnusedTextures) {
    cache().addImage(red_);
    Director::getInstance().purgeCachedData();
    EXPECT_EQ(cache().getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncReportsOnTheMainThreadInALaterFrame) {
    const std::thread::id main = std::this_thread::get_id();
    Texture2D* loaded = nullptr;
    std::thread::id calledOn;
    // The callback writes to locals by reference, so the test must not leave before it has run;
    // the runUntil() below waits for that.
    cache().addImageAsync(red_, [&](Texture2D* t) {
        loaded = t;
        calledOn = std::this_thread::get_id();
    });
    EXPECT_EQ(loaded, nullptr);  // never from inside the request
    EXPECT_EQ(cache().getPendingAsyncCount(), 1u);
    ASSERT_TRUE(harness_.runUntil([&] { return loaded != nullptr; }, 30));
    EXPECT_EQ(calledOn, main);
    // The texture is in the cache by the time it is reported, and the request no longer counts as
    // pending.
    EXPECT_EQ(cache().getTextureForKey(red_), loaded);
    EXPECT_EQ(cache().getPendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, OnVirtualTimeAPictureLoadedInTheBackgroundArrivesInTheNextFrameHoweverSlow) {
    // A headless frame waits for the decode, so a scripted run meets the picture in the same frame each time.
    std::string large = writePng(folder_ + "large.png", 2048, 2048, {0, 90, 200, 255});
    Texture2D* loaded = nullptr;
    cache().addImageAsync(large, [&](Texture2D* t) { loaded = t; });
    // One step and no loop: 2048 * 2048 * 4 is about 16.8 million bytes to decode, and waiting
    // with runUntil() would hide a picture that arrives some frames late.
    harness_.step();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getPixelsWide(), 2048);
}

TEST_F(TextureCacheTest, AsyncFailuresReportThroughTheFailureCallback) {
    int failures = 0, successes = 0;
    for (const char* file : {"missing.png", "corrupt.png"}) {
        cache().addImageAsync(
            folder_ + file, [&](Texture2D*) { ++successes; }, [&] { ++failures; });
    }
    // Failures wait for a later frame just as successes do, so neither callback runs inside the
    // request.
    EXPECT_EQ(failures, 0);
    ASSERT_TRUE(harness_.runUntil([&] { return failures == 2; }, 30));
    EXPECT_EQ(successes, 0);
}

TEST_F(TextureCacheTest, AsyncRequestsForOneFileShareTheLoadInOrder) {
    std::vector<int> order;
    std::vector<Texture2D*> textures;
    for (int i = 0; i < 3; ++i) {
        // `i` is copied because the callbacks run after the loop has moved on; the two vectors are
        // shared by reference.
        cache().addImageAsync(red_, [&, i](Texture2D* t) {
            order.push_back(i);
            textures.push_back(t);
        });
    }
    ASSERT_TRUE(harness_.runUntil([&] { return order.size() == 3; }, 30));
    // Callbacks run in the order of the requests, even though all three wait for the same load.
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(textures[0], textures[2]);
    EXPECT_EQ(cache().getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, AsyncOfACachedTextureStillWaitsForAFrame) {
    Texture2D* cached = cache().addImage(red_);
    Texture2D* reported = nullptr;
    cache().addImageAsync(red_, [&](Texture2D* t) { reported = t; });
    // Already cached, but the callback still waits. Callers can thus rely on the same timing
    // whether or not the file was loaded before.
    EXPECT_EQ(reported, nullptr);
    harness_.step();
    EXPECT_EQ(reported, cached);
}

TEST_F(TextureCacheTest, WorkersLoadingTheSameFilesShareTextures) {
    std::vector<std::thread> workers;
    std::vector<RefPtr<Texture2D>> got(8);
    for (size_t i = 0; i < got.size(); ++i) {
        // Odd slots load red.png and even slots half.png, so four threads compete for each file.
        // `got` has its final size before the first thread starts and each thread writes only its
        // own slot, so the vector needs no lock.
        workers.emplace_back([&, i] { got[i] = cache().loadTexture(i % 2 ? red_ : half_); });
    }
    // Joining first makes the workers' writes visible to the checks below.
    for (auto& w : workers)
        w.join();
    for (size_t i = 2; i < got.size(); ++i)
        EXPECT_EQ(got[i].get(), got[i % 2].get());
    // Eight loads of two files must leave two textures, however the threads interleave.
    EXPECT_EQ(cache().getTextureCount(), 2u);
}

}  // namespace
}  // namespace eng::testing
