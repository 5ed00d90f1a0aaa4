// What the mini-game frame benchmarks share: the game launched once on a headless host, the scene's layer
// found in the running scene, taps, and the measuring round: each round plays the scene from its start to
// the frame in question (untimed) and times that one frame.
#pragma once

#include <benchmark/benchmark.h>

#include <functional>

#include "app/GameApp.h"
#include "bench/SamplePack.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Node.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"

inline eng::HeadlessHost& launchedMiniGameHost() {
    static eng::HeadlessHost* host = [] {
        eng::setLogToStderr(false);
        static GameApp game;
        static eng::HeadlessHost h;
        h.launch(&game);
        h.advance(4);
        return &h;
    }();
    return *host;
}

template <class Layer>
Layer* findLayer(eng::Node* node) {
    if (auto* layer = dynamic_cast<Layer*>(node)) return layer;
    for (eng::Node* child : node->getChildren())
        if (Layer* layer = findLayer<Layer>(child)) return layer;
    return nullptr;
}

inline void tapAt(eng::HeadlessHost& host, eng::Vec2 world) {
    host.touchBegan(0, world);
    host.step();
    host.touchEnded(0, world);
    host.step();
}

inline eng::Vec2 worldCentre(const eng::Node& node) {
    return node.convertToWorldSpace({node.getContentSize().width / 2, node.getContentSize().height / 2});
}

inline void tapCentre(eng::HeadlessHost& host, eng::Node* node) {
    tapAt(host, worldCentre(*node));
}

// `probe` is a file of the scene in the sample pack; `prepare` brings the fresh scene to the frame measured.
template <class Layer>
void measureSceneFrame(benchmark::State& state, const char* probe,
                       const std::function<void(eng::HeadlessHost&, Layer*)>& prepare) {
    if (!useSamplePack(probe)) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::HeadlessHost& host = launchedMiniGameHost();
    eng::Director& director = eng::Director::getInstance();
    for (auto _ : state) {
        state.PauseTiming();
        // The last round's scene goes first, so the fresh one is the only scene holding the shared ship.
        director.replaceScene(eng::Scene::create());
        host.step();
        director.replaceScene(Layer::createScene(nullptr));
        host.advance(1);
        prepare(host, findLayer<Layer>(director.getRunningScene()));
        state.ResumeTiming();
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
}
