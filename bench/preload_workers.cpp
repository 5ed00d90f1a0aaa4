// Preloading 20 layouts, each with its own images, with two workers and with one: wall time from the requests to
// the last completion, frames stepped as the game steps them. The ratio shows what the second worker buys.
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

constexpr int kLayouts = 20;
constexpr int kImagesPerLayout = 8;

// Layouts of image views, each over pictures of its own, written once into a temporary pack.
const std::string& preparePack() {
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
                children += std::string(i ? "," : "") + R"({"classname": "ImageView", "options": {"name": "i)" +
                            std::to_string(i) + R"(", "fileNameData": {"path": ")" + name + R"("}}})";
            }
            std::ofstream(root + "layout" + std::to_string(l) + ".json")
                << R"({"widgetTree": {"classname": "Panel", "options": {"name": "root"}, "children": [)" << children
                << "]}}";
        }
        return root;
    }();
    return folder;
}

void Preload(benchmark::State& state) {
    eng::setLogToStderr(false);
    std::string root = preparePack();
    eng::FileUtils::getInstance().setResourceRoot(root);
    eng::Director& director = eng::Director::getInstance();
    director.runWithScene(eng::Scene::create());
    director.mainLoop(0);
    TQLayerJsonPreload* preload = TQLayerJsonPreload::getInstance();
    preload->shutdownForTesting();
    preload->setWorkerCount(int(state.range(0)));
    int completed = 0;
    director.getEventDispatcher().addCustomEventListener(TQLayerJsonPreload::kCompleteNotification,
                                                         [&](eng::EventCustom*) { ++completed; });
    for (auto _ : state) {
        eng::TextureCache::getInstance().removeAllTextures();
        completed = 0;
        for (int l = 0; l < kLayouts; ++l) preload->asyncPreload("layout" + std::to_string(l) + ".json", nullptr, {});
        while (completed < kLayouts) {
            director.mainLoop(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    preload->shutdownForTesting();
    director.reset();
}
BENCHMARK(Preload)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
