// The wreck search's busiest frame: the search under way with every object found at once, so six flights and
// reveals run beside the bubbles, the rolling countdown and the cooling magnifier, drawn into the null
// renderer. Each round plays the scene from its start to that frame and measures that one frame; the goal is
// under 0.5 ms.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/SamplePack.h"
#include "kit/TQSprite.h"
#include "minigames/P008/P008.h"
#include "minigames/P008/_searchButton.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"

namespace {

void tap(eng::HeadlessHost& host, eng::Node* node) {
    eng::Vec2 centre =
        node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
    host.touchBegan(0, centre);
    host.step();
    host.touchEnded(0, centre);
    host.step();
}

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
        P008* game = findLayer<P008>(director.getRunningScene());
        tap(host, game->getSearchButton());
        if (TQSprite* box = P008::kBoxClose.in(game->getSceneJson())) tap(host, box);
        std::vector<TQSprite*> objects;
        for (const P008::Finder& finder : game->getFinders())
            objects.push_back(finder.sprite);
        for (TQSprite* object : objects)
            tap(host, object);
        host.advance(1.1);  // the reveals are under way
        state.ResumeTiming();
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
}
BENCHMARK(WreckSearchBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
