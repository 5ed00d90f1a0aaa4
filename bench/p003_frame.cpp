// Riding out the storm, its busiest frame: the storm and the lightning play, the waves roll, the bar fills
// and a finger holds a button turning the ship back while its hint shows, drawn into the null renderer. Each
// round plays the scene from its start to that frame and measures that one frame; the goal is under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/LaunchedGame.h"
#include "bench/SamplePack.h"
#include "kit/TQSprite.h"
#include "minigames/P003/P003.h"
#include "platform/engine/base/Clock.h"

namespace {

void StormHeldButtonFrame(benchmark::State& state) {
    if (!useSamplePack(P003::kLayout.path())) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::HeadlessHost& host = launchedGame();
    eng::Director& director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        leaveForAnEmptyScene(host);
        director.replaceScene(P003::createScene(nullptr));
        host.advance(P003::kPushDelay + 1);  // the storm pushes the ship over
        P003* game = inRunningScene<P003>();
        TQSprite* held = P003::kRotateLeft.in(game->getSceneJson());  // it turns the ship back upright
        if (!held) {
            state.SkipWithError("the storm has no buttons");
            return;
        }
        host.touchBegan(0, centreOf(*held));
        host.advance(0.2);
        state.ResumeTiming();
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
        state.PauseTiming();
        host.touchEnded(0, centreOf(*held));
        host.step();
        state.ResumeTiming();
    }
}
BENCHMARK(StormHeldButtonFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
