// The wreck search's busiest frame: the search under way with every object found at once, so six flights and
// reveals run beside the bubbles, the rolling countdown and the cooling magnifier, drawn into the null
// renderer. Each round plays the scene from its start to that frame and measures that one frame; the goal is
// under 0.5 ms.
#include <benchmark/benchmark.h>

#include "bench/LaunchedGame.h"
#include "bench/SamplePack.h"
#include "kit/TQSprite.h"
#include "minigames/P008/P008.h"
#include "minigames/P008/_searchButton.h"
#include "platform/engine/base/Clock.h"

namespace {

void WreckSearchBusiestFrame(benchmark::State& state) {
    if (!useSamplePack("game/json/P008_002.json")) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::HeadlessHost& host = launchedGame();
    eng::Director& director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        director.replaceScene(P008::createScene(nullptr));
        host.advance(7);  // the story closes by itself
        P008* game = inRunningScene<P008>();
        tapAt(host, *game->getSearchButton());
        if (TQSprite* box = P008::kBoxClose.in(game->getSceneJson())) tapAt(host, *box);
        std::vector<TQSprite*> objects;
        for (const P008::Finder& finder : game->getFinders())
            objects.push_back(finder.sprite);
        for (TQSprite* object : objects)
            tapAt(host, *object);
        host.advance(1.1);  // the reveals are under way
        state.ResumeTiming();
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
}
BENCHMARK(WreckSearchBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
