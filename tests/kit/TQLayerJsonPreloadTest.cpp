// Layout preloading: empty layouts, skeletons cached on completion, missing images, nested and self-nesting
// layouts, the atlas page scan, and a process that ends in the middle of a preload.
#include "kit/TQLayerJsonPreload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kit/TQSkeletonDataCache.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/Harness.h"

namespace {

using mivel::test::Harness;

// Runs preloads through the shared TQLayerJsonPreload instance while a harness steps the engine.
// Listeners on the start and complete notifications write each one into the events list as text,
// and a test steps until the expected number or entry has arrived before it checks the outcome.
// The parsing steps are also called directly on a record, which shows what they collect without
// starting a task.
class Preload : public ::testing::Test {
protected:
    void SetUp() override {
        auto& dispatcher = eng::Director::getInstance().getEventDispatcher();
        dispatcher.addCustomEventListener(
            TQLayerJsonPreload::kStartNotification,
            [this](eng::EventCustom* e) { events.push_back(label("start", e)); });
        dispatcher.addCustomEventListener(
            TQLayerJsonPreload::kCompleteNotification,
            [this](eng::EventCustom* e) { events.push_back(label("complete", e)); });
    }
    // The user data is read as a std::string pointer, so a test passes the address of a string
    // that lives until the complete notification, or null. With "scene" the entry is "start
    // scene"; with null it is plain "start".
    std::string label(const char* what, eng::EventCustom* e) {
        return std::string(what) +
               (e->getUserData() ? " " + *static_cast<std::string*>(e->getUserData()) : "");
    }
    std::string writeLayout(const std::string& name, const std::string& json) {
        std::string path = harness.writablePath() + name;
        std::ofstream(path) << json;
        return path;
    }
    Harness harness;
    std::vector<std::string> events;
};

TEST_F(Preload, ALayoutWithNothingToLoadStillCompletes) {
    std::string file = writeLayout("empty.json", R"({"widgetTree": {"classname": "Panel", "options": {}}})");
    std::string user = "scene";
    std::vector<std::string> order;
    TQLayerJsonPreload::getInstance()->asyncPreload(file, &user, [&](const std::string& f, void* data) {
        order.push_back("done " + *static_cast<std::string*>(data));
        EXPECT_EQ(f, file);
    });
    EXPECT_EQ(events, (std::vector<std::string>{"start scene"}))
        << "the start comes before asyncPreload returns";
    // The start is already recorded, so a second event means the complete notification has come.
    // The callback must have run by then too, and the task count must be back at zero.
    ASSERT_TRUE(harness.runUntil([&] { return events.size() == 2; }, 30));
    EXPECT_EQ(events.back(), "complete scene");
    EXPECT_EQ(order, (std::vector<std::string>{"done scene"}));
    EXPECT_EQ(TQLayerJsonPreload::getInstance()->getTaskCount(), 0);
}

TEST_F(Preload, ASkeletonIsInTheCacheWhenItsLayoutCompletes) {
    if (!eng::FileUtils::getInstance().isFileExist("game/json/welcome.json"))
        GTEST_SKIP() << "no sample pack";
    bool cached = false;
    TQLayerJsonPreload::getInstance()->asyncPreload(
        "game/json/welcome.json", nullptr, [&](const std::string&, void*) {
            // Looked up inside the callback, not after the wait: the skeleton has to be cached at
            // the moment of completion, and a later arrival would leave the flag false.
            cached = TQSkeletonDataCache::getInstance()->getSkeletonData("game/skeleton/title/title.json") !=
                     nullptr;
        });
    ASSERT_TRUE(harness.runUntil([&] { return events.size() == 2; }, 30));
    EXPECT_TRUE(cached);
}

// A process may end while the workers are decoding: they must be stopped before the file layer and the log
// they use are destroyed (an exit in the middle of a preload read freed memory, or hung in the leak checker).
TEST_F(Preload, AProcessEndingInTheMiddleOfAPreloadExitsCleanly) {
    if (!eng::FileUtils::getInstance().isFileExist("game/json/welcome.json"))
        GTEST_SKIP() << "no sample pack";
    // In this style the child process runs the test binary anew instead of continuing from a fork,
    // which would be unreliable with worker threads already running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The harness is not stepped between the four requests and the exit, so their completion is
    // not awaited. std::exit runs the static destructors, which is the part under test; the empty
    // pattern accepts whatever the child prints.
    EXPECT_EXIT(
        {
            for (int i = 0; i < 4; ++i)
                TQLayerJsonPreload::getInstance()->asyncPreload("game/json/welcome.json", nullptr, nullptr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Preload, MissingImagesAreNotListedAndNestedLayoutsReportOnTheirOwn) {
    std::string inner = writeLayout("inner.json", R"({"widgetTree": {"classname": "Panel"}})");
    std::string outer = writeLayout(
        "outer.json", R"({"Content": {"Content": {"ObjectData": {"ctype": "PanelObjectData", "Children": [
            {"ctype": "ProjectNodeObjectData", "FileData": {"Path": ")" +
                          inner + R"("}},
            {"ctype": "ButtonObjectData", "NormalFileData": {"Path": "base/none.png"},
             "PressedFileData": {"Path": "nowhere/pressed.png"}}]}}}})");
    // A record filled by hand with nothing but the file name is enough for parseJson. The nested
    // layout must land in its layouts, while the picture that does not exist must stay out of its
    // images.
    TQLayerJsonPreload::PreloadJsonResourceInfo record;
    record.request = std::make_unique<TQLayerJsonPreload::PreloadInfo>();
    record.request->file = outer;
    TQLayerJsonPreload::parseJson(record);
    EXPECT_EQ(record.layouts.count(inner), 1u);
    EXPECT_EQ(record.images.count("nowhere/pressed.png"), 0u);

    std::string user = "outer";
    TQLayerJsonPreload::getInstance()->asyncPreload(outer, &user, nullptr);
    // Four events are a start and a complete for the outer layout and the same pair for the inner
    // one. The count compares whole strings, so "start outer" does not match "start" and the
    // single hit is the inner layout.
    ASSERT_TRUE(harness.runUntil([&] { return events.size() == 4; }, 30));
    EXPECT_EQ(std::count(events.begin(), events.end(), "start"), 1)
        << "the nested layout carries no user data";
    EXPECT_EQ(std::count(events.begin(), events.end(), "complete outer"), 1);
}

TEST(PreloadScan, AtlasPagesAreTheLinesAfterEmptyLines) {
    Harness h;
    std::string atlas = h.writablePath() + "pets.atlas";
    // No empty line comes before first.png, so it is not taken as a page. The line holding just a
    // carriage return counts as empty, which makes page1.png a page, and the carriage return after
    // its name has to be dropped. The size and format lines follow a page name and are passed
    // over.
    std::ofstream(atlas) << "first.png\n\r\npage1.png\r\nsize: 4,4\n\npage2.png\nformat: RGBA8888\n";
    // All three files exist, first.png included, so its absence from the result comes from its
    // place in the atlas and not from a missing file.
    for (const char* page : {"first.png", "page1.png", "page2.png"})
        std::ofstream(h.writablePath() + page) << "x";
    TQLayerJsonPreload::PreloadJsonResourceInfo record;
    EXPECT_TRUE(TQLayerJsonPreload::parseAtlasFile(atlas, record));
    EXPECT_EQ(record.images,
              (std::set<std::string>{h.writablePath() + "page1.png", h.writablePath() + "page2.png"}));
}

}  // namespace

namespace {

TEST_F(Preload, ALayoutThatNestsItselfIsLoadedOnce) {
    std::string loop = harness.writablePath() + "loop.json";
    writeLayout("loop.json",
                R"({"Content": {"Content": {"ObjectData": {"ctype": "PanelObjectData", "Children": [
        {"ctype": "ProjectNodeObjectData", "FileData": {"Path": ")" +
                    loop + R"("}}]}}}})");
    std::string user = "loop";
    TQLayerJsonPreload::getInstance()->asyncPreload(loop, &user, nullptr);
    ASSERT_TRUE(
        harness.runUntil([&] { return std::count(events.begin(), events.end(), "complete loop") == 1; }, 30));
    // Extra steps after completion give a repeated nested request the time to show up as further
    // events.
    harness.step(30);
    EXPECT_EQ(events, (std::vector<std::string>{"start loop", "complete loop"}))
        << "no endless nested requests";
    EXPECT_EQ(TQLayerJsonPreload::getInstance()->getTaskCount(), 0);
}

}  // namespace
