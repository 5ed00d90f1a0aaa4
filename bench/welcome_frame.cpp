// One frame of the running game on the welcome scene (sound tick, skeleton, buttons' idle animations, drawing
// into the null renderer), and the cost of building that scene, both against the design's budgets: a frame
// well under 2 ms and no main-thread task over 100 ms.
#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "app/PLoader.h"
#include "bench/SamplePack.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"

namespace {

GameApp& launchedGame() {
    static GameApp* app = [] {
        eng::setLogToStderr(false);
        auto* game = new GameApp();
        static eng::HeadlessHost host;
        host.launch(game);
        host.advance(5);  // past the splash and the welcome's intro
        return game;
    }();
    return *app;
}

void WelcomeFrame(benchmark::State& state) {
    if (!useSamplePack("game/json/welcome.json")) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    launchedGame();
    eng::Director& director = eng::Director::getInstance();
    for (auto _ : state) {
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
}
BENCHMARK(WelcomeFrame)->Unit(benchmark::kMicrosecond);

void WelcomeSceneBuild(benchmark::State& state) {
    if (!useSamplePack("game/json/welcome.json")) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    launchedGame();
    auto create = PLoader::getLoader(GameNumber::Welcome)->getCreateSceneSelector();
    for (auto _ : state) {
        eng::RefPtr<eng::Scene> scene(create(nullptr));
        benchmark::DoNotOptimize(scene.get());
    }
}
BENCHMARK(WelcomeSceneBuild)->Unit(benchmark::kMillisecond);

}  // namespace
