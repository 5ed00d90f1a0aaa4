// The skeleton data cache: sharing, dropping what nobody uses, failures and their log lines, and filling from
// other threads without creating textures there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "kit/TQLayerJsonPreload.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/render/Renderer.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "tests/kit/TQSkeletonFixture.h"

namespace {

using mivel::test::skeletonFixture;

// Each test runs against the one shared cache instance through the box fixture. The picture
// registered as "box.png" stands in for the atlas page, so a test can load, share, drop or draw a
// skeleton without an image file, then read entry, reference and atlas counts to see who still
// holds what.
class SkeletonCache : public mivel::test::SkeletonFixture {
protected:
    // A reference to the singleton, not a cache per test: the exact entry counts below hold only
    // if a test starts with the cache empty.
    TQSkeletonDataCache& cache = *TQSkeletonDataCache::getInstance();

    // A copy of the box skeleton under a new name in the writable folder; answers the path without extension.
    std::string copyBox(const std::string& name) {
        std::string base = harness->writablePath() + name;
        // copy_file throws when the target exists, so a name can be used once per writable folder.
        std::filesystem::copy_file(skeletonFixture("box.json"), base + ".json");
        std::filesystem::copy_file(skeletonFixture("box.atlas"), base + ".atlas");
        return base;
    }
    // An atlas without pages answers true, so an expected false also proves that there is a page
    // to check.
    static bool pagesHaveTextures(const TQSkeletonData& data) {
        for (const auto& page : data.getAtlas()->pages()) {
            if (!page->hasTexture()) return false;
        }
        return true;
    }
};

TEST_F(SkeletonCache, NameFormReadsJsonAndAtlasAndSecondNodeSharesTheData) {
    std::string ship = copyBox("ship");
    TQSkeletonAnimation* first = TQSkeletonAnimation::createWithFile(ship, 1);
    ASSERT_NE(first, nullptr);
    // The extensions were added to the bare name, and the full ".json" path is the cache key
    // looked up below.
    EXPECT_EQ(first->getSkeletonDataFile(), ship + ".json");
    EXPECT_EQ(first->getAtlasFile(), ship + ".atlas");
    EXPECT_FALSE(first->isOwnsSkeletonData());
    EXPECT_EQ(cache.getSkeletonData(ship + ".json"), first->getTQSkeletonData());

    TQSkeletonAnimation* second = TQSkeletonAnimation::createWithFile(ship, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTQSkeletonData(), first->getTQSkeletonData());
    EXPECT_EQ(&second->getSkeletonData(), &first->getSkeletonData());
    EXPECT_EQ(cache.getSkeletonDataCount(), 1u);
}

TEST_F(SkeletonCache, UnusedDataIsDroppedOnlyAfterItsLastNodeIsGone) {
    TQSkeletonAnimation* node = createBox();
    ASSERT_NE(node, nullptr);
    harness->scene()->addChild(node);
    harness->step();  // the creation reference is drained; the scene holds the node

    cache.removeUnusedSkeletonData();
    EXPECT_NE(cache.getSkeletonData(skeletonFixture("box.json")), nullptr);

    node->removeFromParent();
    // The step lets the node go before the second sweep; a node still waiting to be freed would
    // keep its data in use and the entry would stay.
    harness->step();
    cache.removeUnusedSkeletonData();
    EXPECT_EQ(cache.getSkeletonData(skeletonFixture("box.json")), nullptr);
    EXPECT_EQ(cache.getSkeletonDataCount(), 0u);
}

TEST_F(SkeletonCache, RemovedDataStaysAliveForTheNodesOnIt) {
    TQSkeletonAnimation* node = createBox();
    ASSERT_NE(node, nullptr);
    // No step runs in this test, so the node is not drained from the pool while it plays on data
    // the cache has let go.
    cache.removeSkeletonData(skeletonFixture("box.json"));
    EXPECT_EQ(cache.getSkeletonData(skeletonFixture("box.json")), nullptr);
    ASSERT_NE(node->playAnimation("aniIdle", true), nullptr);
    node->update(0.5f);
    // Half a second into the animation the bone must stand at 135 degrees, which takes both bones
    // and timelines still being readable.
    EXPECT_NEAR(node->findBone("bone")->rotation, 90 + 45, 1e-3);
}

TEST_F(SkeletonCache, FailuresAreLoggedAndCreateNothing) {
    std::string folder = harness->writablePath();
    // The stream is a temporary, closed at the end of the statement, so the cut-off JSON is on
    // disk before anything reads it.
    std::ofstream(folder + "broken.json") << "{ \"bones\": [ { \"name\": ";
    std::string atlas = skeletonFixture("box.atlas");
    struct Case {
        std::string json, atlas;
        // Pieces of the expected messages. The last case gives the text before and after the
        // parser's own wording, which is left open.
        std::vector<std::string> lines;
    } cases[] = {
        {skeletonFixture("box.json"),
         folder + "none.atlas",
         {"addSkeletonData: create spine atlas failed: " + skeletonFixture("box.json") + ", " + folder +
          "none.atlas"}},
        {folder + "none.json", atlas, {"create spine json failed: " + folder + "none.json, " + atlas}},
        {folder + "broken.json",
         atlas,
         {"create spine read skeleton data file error: ", ", " + folder + "broken.json, " + atlas,
          "create spine data failed: " + folder + "broken.json, " + atlas}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json + " + " + c.atlas);
        eng::clearLogLines();
        EXPECT_EQ(TQSkeletonAnimation::createWithFile(c.json, c.atlas), nullptr);
        // The first case pairs a good JSON file with a missing atlas: even then no entry may
        // remain under the JSON path.
        EXPECT_EQ(cache.getSkeletonData(c.json), nullptr);
        for (const std::string& line : c.lines)
            EXPECT_TRUE(harness->logged(line, "TQUtils")) << line;
    }
    EXPECT_EQ(cache.getSkeletonDataCount(), 0u);
}

// Whatever a damaged atlas holds ends up in log lines as names (of pages, of files): they stay one readable
// line each, the odd bytes written as escapes.
TEST_F(SkeletonCache, AGarbageAtlasLogsOnlyPrintableText) {
    std::string folder = harness->writablePath();
    const char garbage[] = "\x01\xff\xfe\x7f\x1b[2J.png\nsize: 1,1\n\x89PNG\r\n";
    // The explicit length leaves out the terminating zero, and binary mode keeps the line ends as
    // written.
    std::ofstream(folder + "garbage.atlas", std::ios::binary) << std::string(garbage, sizeof garbage - 1);
    eng::clearLogLines();
    EXPECT_EQ(TQSkeletonAnimation::createWithFile(skeletonFixture("box.json"), folder + "garbage.atlas"),
              nullptr);
    std::vector<eng::LogLine> lines = harness->logLines();
    // Without a line the loop below would check nothing and pass.
    ASSERT_FALSE(lines.empty());
    bool escaped = false;
    for (const eng::LogLine& line : lines) {
        // Unsigned, so that a byte such as 0xff is reported as 255 and not as -1. A line break
        // inside a message fails the range too.
        for (unsigned char c : line.message)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "byte " << int(c) << " in: " << line.message;
        // The doubled backslashes look for the escapes as visible text: byte 0x1b must appear as
        // four characters, while "[2J.png" stays as it is.
        escaped = escaped || line.message.find("\\x01\\xff\\xfe\\x7f\\x1b[2J.png") != std::string::npos;
    }
    EXPECT_TRUE(escaped) << "the page name is still there to be read";
}

TEST_F(SkeletonCache, TwoThreadsAddingTheSameFileShareOneEntry) {
    std::string json = skeletonFixture("box.json"), atlas = skeletonFixture("box.atlas");
    // Repeated because the threads may interleave differently each time.
    for (int round = 0; round < 8; ++round) {
        // The count covers every live atlas, so the check below compares with this start value.
        int atlasesBefore = skel::Atlas::liveCount();
        TQSkeletonData* results[2] = {};
        std::thread a([&] { results[0] = cache.addSkeletonData(json, atlas); });
        std::thread b([&] { results[1] = cache.addSkeletonData(json, atlas); });
        // Both joins come before the first ASSERT, which returns on failure: destroying a thread
        // that is still joinable would end the process. They also make the results safe to read.
        a.join();
        b.join();
        ASSERT_NE(results[0], nullptr);
        EXPECT_EQ(results[0], results[1]);
        EXPECT_EQ(cache.getSkeletonData(json), results[0]);
        EXPECT_EQ(cache.getSkeletonDataCount(), 1u);
        // The loser's copy is gone: only the cache holds the winner, and no other atlas is left alive.
        EXPECT_EQ(results[0]->getReferenceCount(), 1u);
        EXPECT_EQ(skel::Atlas::liveCount(), atlasesBefore + 1);
        // Read off the engine's thread, so the pages wait for their first draw to get textures.
        EXPECT_FALSE(pagesHaveTextures(*results[0]));
        // Empties the cache so that the next round has to read the files again instead of finding
        // the entry.
        cache.removeAllSkeletonData();
    }
}

TEST_F(SkeletonCache, PagesReadOnAWorkerGetTheirTextureWhenFirstDrawn) {
    std::string json = skeletonFixture("box.json");
    TQSkeletonData* data = nullptr;
    std::thread worker([&] { data = cache.addSkeletonData(json, skeletonFixture("box.atlas")); });
    worker.join();
    ASSERT_NE(data, nullptr);
    // The one reference is the fixture's own from newWithPixels; a page that had taken the picture
    // would make it two.
    EXPECT_EQ(page->getReferenceCount(),
              1u);  // not even the registered picture was taken off the engine thread

    TQSkeletonAnimation* node = TQSkeletonAnimation::createWithData(data);
    harness->scene()->addChild(node);
    // This step draws on the engine's thread, so the pages get their textures and the triangles
    // must already show in this same frame.
    harness->step();
    EXPECT_TRUE(pagesHaveTextures(*data));
    EXPECT_GT(eng::Director::getInstance().getRenderer().lastFrameStats().triangles, 0u);
}

TEST_F(SkeletonCache, AsyncAddReportsOnTheEngineThreadOnceTheDataIsCached) {
    std::string json = skeletonFixture("box.json"), atlas = skeletonFixture("box.atlas");
    int marker = 0;
    int calls = 0;
    std::thread::id caller;
    // The callback captures locals by reference, so the test has to wait for it before returning.
    // The marker's address is only compared, to show that the user pointer comes through
    // unchanged.
    cache.addSkeletonDataAsync(json, atlas, &marker,
                               [&](const std::string& file, const std::string& atlasFile, void* userData) {
                                   ++calls;
                                   caller = std::this_thread::get_id();
                                   EXPECT_EQ(file, json);
                                   EXPECT_EQ(atlasFile, atlas);
                                   EXPECT_EQ(userData, &marker);
                                   EXPECT_NE(cache.getSkeletonData(json), nullptr);
                               });
    // Still zero: the callback does not run inside the call that starts the load.
    EXPECT_EQ(calls, 0);
    // The plain counter needs no lock because the callback runs on this thread, while the harness
    // is stepping, as the thread id below confirms.
    EXPECT_TRUE(harness->runUntil([&] { return calls > 0; }, 30));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(caller, std::this_thread::get_id());
    TQLayerJsonPreload::getInstance()->shutdownForTesting();
}

}  // namespace
