// The fishing-net game's busiest frame: the water full of fish on their paths, a haul of several fish coming
// in on the line, caught fish flying to their counters while the counters roll, and the bubbles, drawn into
// the null renderer. Goal: well under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include "bench/SamplePack.h"
#include "minigames/P004/P004.h"
#include "minigames/P004/_fish.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/host/HeadlessHost.h"

namespace {

// A new game past its target dialog, which closes by itself, with the water filled with fish.
P004* freshGame(eng::HeadlessHost& host) {
    eng::Director::getInstance().replaceScene(P004::createScene(nullptr));
    host.advance(26);
    for (eng::Node* child : eng::Director::getInstance().getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<P004*>(child)) return found;
    }
    return nullptr;
}

// Throws into the middle of the water, where fish of every kind have been put, whenever the line is idle.
void throwWhenIdle(P004* game, eng::HeadlessHost& host) {
    if (game->getLineState() != P004::LineIdle) return;
    for (int kind = 1; kind <= _fish::kKindCount; ++kind) {
        if (_fish* fish = game->spawnFish(kind, kind % 2 == 0)) {
            fish->stopAllActions();
            fish->setPosition(680, 150);
        }
    }
    host.touchBegan(0, {680, 150});
    host.touchEnded(0, {680, 150});
}

void FishingNetFrame(benchmark::State& state) {
    if (!useSamplePack("game/json/P004.json")) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::setLogToStderr(false);
    static eng::HeadlessHost host;
    static bool launched = host.launch(nullptr);
    static P004* game = launched ? freshGame(host) : nullptr;
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    eng::Director& director = eng::Director::getInstance();
    for (auto _ : state) {
        // Every counter fills in time; a won game is replaced outside the measured time.
        if (game->isFinished()) {
            state.PauseTiming();
            game = freshGame(host);
            state.ResumeTiming();
        }
        throwWhenIdle(game, host);
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
    state.counters["fish"] = double(game->getSwimmingFish().size());
}
BENCHMARK(FishingNetFrame)->Unit(benchmark::kNanosecond);

}  // namespace
