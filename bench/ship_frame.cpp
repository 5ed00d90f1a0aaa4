// One frame of a ship under way: its three skeleton layers, the pet on deck, five items aboard following the
// hull and a few ornaments, drawn into the null renderer (the headless host draws without GL). The budget is
// a whole scene's frame well under 2 ms, so one ship should stay a small part of it.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/GameManager.h"
#include "kit/TQSprite.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/FileUtils.h"
#include "platform/engine/data/UserDefaults.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "ship/Orn.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"

namespace {

bool useSamplePack() {
    std::string pack = MIVEL_BINARY_DIR "/assets/";
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.setResourceRoot(pack);
    std::string writable = std::filesystem::temp_directory_path().string() + "/mivel-bench-ship/";
    files.setWritablePath(writable);
    files.createDirectory(writable);
    std::filesystem::remove(writable + eng::UserDefaults::kFileName);
    eng::UserDefaults::getInstance().open(writable + eng::UserDefaults::kFileName);
    return std::filesystem::exists(pack + "game/skeleton/chuan/chuan/chuan03.json");
}

// A running scene holding ship 3, loaded and decorated.
ShipBase* sailingShip() {
    static ShipBase* ship = [] {
        eng::setLogToStderr(false);
        static eng::HeadlessHost host;
        host.launch(nullptr);
        eng::Director::getInstance().runWithScene(eng::Scene::create());
        host.step();
        ShipBase* s = ShipManager::instanceShip(3);
        s->setPosition({680, 300});
        eng::Director::getInstance().getRunningScene()->addChild(s);
        for (int i = 0; i < 5; ++i) {
            s->boardItem(TQSprite::create("game/DecorateShip/item01.png"), i % 2 == 0, i + 1,
                         s->getFreeGoodsBone());
        }
        for (int i = 0; i < 3; ++i) {
            Orn* orn = Orn::create("game/DecorateShip/item02.png");
            orn->setPosition({float(i) * 40 - 40, 100});
            s->addOrnChild(orn);
        }
        host.advance(1);
        return s;
    }();
    return ship;
}

void ShipFrame(benchmark::State& state) {
    if (!useSamplePack()) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    ShipBase* ship = sailingShip();
    eng::Director& director = eng::Director::getInstance();
    for (auto _ : state) {
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
    state.counters["items"] = double(ship->m_boneSprites.size());
}
BENCHMARK(ShipFrame)->Unit(benchmark::kNanosecond);

}  // namespace
