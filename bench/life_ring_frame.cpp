// The life-ring rescue's busiest frame: one animal being pulled in on the rope (the follower, the
// landing-zone test) while the others swim and are put in depth order and every skeleton animates, drawn into
// the null renderer. Each round plays the scene from its start to that frame and measures that one frame; the
// goal is under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/MiniGameBench.h"
#include "bench/SamplePack.h"
#include "minigames/P005/P005.h"
#include "minigames/P005/_pet005.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"

namespace {

void LifeRingBusiestFrame(benchmark::State& state) {
    if (!useSamplePack("game/json/P005.json")) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::HeadlessHost& host = launchedMiniGameHost();
    eng::Director& director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        director.replaceScene(P005::createScene(nullptr));
        host.advance(1.5);
        P005* game = findLayer<P005>(director.getRunningScene());
        _pet005* pet = game->getSwimmers().front();
        tapAt(host, pet->getLineMoveToWV2() + eng::Vec2(0, 5));
        host.advance(1.5);  // the ring has reached it: the pull is under way
        state.ResumeTiming();
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
}
BENCHMARK(LifeRingBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
