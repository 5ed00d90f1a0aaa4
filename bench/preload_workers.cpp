// Preloading 20 layouts, each with its own images, with one worker and with two, side by side in each
// iteration: wall time from the requests to the last completion, frames stepped as the game steps them. The
// ratio (two workers over one) shows what the second worker buys.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "kit/TQLayerJsonPreload.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/Image.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

// Builds a small pack on disk, then loads it over and over through the shared preload object,
// switching between one worker and two. The main thread issues all the requests, then steps the
// director until a counter raised by the completion event reaches the number of layouts. The
// preload, the director and the texture cache are shared by the whole process, so each run resets
// the preload and empties the cache before its clock starts.
constexpr int kLayouts = 20;
constexpr int kImagesPerLayout = 8;

// Layouts of image views, each over pictures of its own, written once into a temporary pack.
const std::string& preparePack() {
    // The pack is written on the first call only; later calls return the same folder. The path
    // ends in a slash, so file names are simply appended to it.
    static std::string folder = [] {
        namespace fs = std::filesystem;
        std::string root = (fs::temp_directory_path() / "mivel-preload-bench/").string();
        fs::create_directories(root);
        eng::Image picture;
        picture.initWithRgba(std::vector<uint8_t>(256 * 256 * 4, 200), 256, 256);
        for (int l = 0; l < kLayouts; ++l) {
            std::string children;
            for (int i = 0; i < kImagesPerLayout; ++i) {
                std::string name = "img_" + std::to_string(l) + "_" + std::to_string(i) + ".png";
                picture.saveToFile(root + name);
                // The comma goes before each child but the first, which keeps the JSON array
                // valid.
                children += std::string(i ? "," : "") +
                            R"({"classname": "ImageView", "options": {"name": "i)" + std::to_string(i) +
                            R"(", "fileNameData": {"path": ")" + name + R"("}}})";
            }
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement.
            std::ofstream(root + "layout" + std::to_string(l) + ".json")
                << R"({"widgetTree": {"classname": "Panel", "options": {"name": "root"}, "children": [)"
                << children << "]}}";
        }
        return root;
    }();
    return folder;
}

void PreloadTwoWorkersVersusOne(benchmark::State& state) {
    eng::setLogToStderr(false);
    std::string root = preparePack();
    eng::FileUtils::getInstance().setResourceRoot(root);
    eng::Director& director = eng::Director::getInstance();
    director.runWithScene(eng::Scene::create());
    director.mainLoop(0);
    TQLayerJsonPreload* preload = TQLayerJsonPreload::getInstance();
    int completed = 0;
    // The listener holds a reference to the local counter, so it must not fire after this function
    // has returned.
    director.getEventDispatcher().addCustomEventListener(TQLayerJsonPreload::kCompleteNotification,
                                                         [&](eng::EventCustom*) { ++completed; });
    using Clock = std::chrono::steady_clock;
    auto run = [&](int workers) {
        preload->shutdownForTesting();
        preload->setWorkerCount(workers);
        eng::TextureCache::getInstance().removeAllTextures();
        // Without this reset the second run would start at 20 and its waiting loop would end at
        // once.
        completed = 0;
        auto t0 = Clock::now();
        for (int l = 0; l < kLayouts; ++l)
            preload->asyncPreload("layout" + std::to_string(l) + ".json", nullptr, {});
        while (completed < kLayouts) {
            director.mainLoop(1.0f / 60);
            // The pause keeps the main thread from spinning while the workers load. It counts
            // towards the measured time, in both runs alike.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return Clock::now() - t0;
    };
    Clock::duration one{}, two{};
    for (auto _ : state) {
        one += run(1);
        two += run(2);
    }
    // Gives the mean per iteration: with 5 iterations, a total of 400 ms is reported as 80.
    auto ms = [&](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / double(state.iterations());
    };
    state.counters["one_ms"] = ms(one);
    state.counters["two_ms"] = ms(two);
    // Below 1 the second worker helps: 40 ms against 80 ms gives 0.5.
    state.counters["ratio"] = ms(two) / ms(one);
    preload->shutdownForTesting();
    director.reset();
}
BENCHMARK(PreloadTwoWorkersVersusOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
