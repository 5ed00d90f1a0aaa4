// The game played by the voyage player from a fresh install to the first friend delivered to its house:
// welcome, pet, ship, decoration, the sea, the rescue game and the delivery, all on the null renderer.
// Reports the frames per second of the whole leg, loading scenes and transitions included.
#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "app/GameManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "ship/ShipBase.h"
#include "tests/support/Harness.h"
#include "tests/support/voyage/VoyagePlayer.h"

namespace {

void BM_VoyageToTheFirstDelivery(benchmark::State& state) {
    uint64_t frames = 0;
    for (auto _ : state) {
        ShipBase::resetForTests();
        GameManager::getInstance()->resetForTests();
        GameApp app;
        mivel::test::Harness harness(&app);
        mivel::test::VoyagePlayer player(harness, app);
        uint64_t before = eng::Director::getInstance().getTotalFrames();
        bool delivered = player.playUntil([&] { return player.progress().deliveries > 0; }, 600);
        frames += eng::Director::getInstance().getTotalFrames() - before;
        if (!delivered) state.SkipWithError("the voyage did not reach a delivery");
    }
    state.counters["frames_per_second"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VoyageToTheFirstDelivery)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
