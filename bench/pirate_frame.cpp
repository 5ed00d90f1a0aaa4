// The pirate attack's busiest frame: the battle under way with fruit in flight from all three cannons, the
// counter rolling, the pirate ship patrolling and four pairs of wave strips scrolling, drawn into the null
// renderer. Each round plays the scene from its start to that frame and measures that one frame; the goal is
// under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/SamplePack.h"
#include "minigames/P006/P006.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"

namespace {

void PirateAttackBusiestFrame(benchmark::State& state) {
    if (!useSamplePack("game/json/P006.json")) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::HeadlessHost& host = launchedGame();
    eng::Director& director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        P006::s_firstPlayGame = false;
        director.replaceScene(P006::createScene(nullptr));
        host.advance(P006::kStoryDelay + P006::kStoryCloseTime + 0.1);  // the story closes by itself
        host.advance(2.4);  // the first fruit are about to land, the next ones on their way
        if (findLayer<P006>(director.getRunningScene())->getBullets().size() < 3) {
            state.SkipWithError("too few fruit in flight");
            return;
        }
        state.ResumeTiming();
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
}
BENCHMARK(PirateAttackBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
