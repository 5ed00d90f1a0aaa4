// One frame of the ocean while the ship is held: both seas turning, an encounter travelling, the drifting
// creature, the clouds and the ship's skeletons, drawn into the null renderer. The goal is a frame under 0.5
// ms.
#include <benchmark/benchmark.h>

#include "app/GameApp.h"
#include "app/Loading.h"
#include "bench/SamplePack.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Scene.h"
#include "platform/host/HeadlessHost.h"
#include "scenes/OceanScene.h"
#include "ship/ShipBase.h"

namespace {

OceanScene* findOcean(eng::Node* node) {
    if (!node) return nullptr;
    if (auto* ocean = dynamic_cast<OceanScene*>(node)) return ocean;
    for (eng::Node* child : node->getChildren()) {
        if (OceanScene* ocean = findOcean(child)) return ocean;
    }
    return nullptr;
}

// The game launched and sailing the ocean with a finger on the ship and a net to fish on its way.
OceanScene* sailingOcean(eng::HeadlessHost& host) {
    eng::setLogToStderr(false);
    host.launch(new GameApp());
    host.advance(5);
    Loading::gotoScene(GameNumber::OceanScene, nullptr);
    host.advance(4);
    OceanScene* ocean = findOcean(eng::Director::getInstance().getRunningScene());
    if (!ocean || !ocean->getShip()) return nullptr;
    ocean->makeCurrent(5);
    eng::Vec2 ship = ocean->getShip()->getParent()->convertToWorldSpace(ocean->getShip()->getPosition());
    host.touchBegan(0, ship);
    host.step();
    return ocean->isSailing() ? ocean : nullptr;
}

void OceanSailingFrame(benchmark::State& state) {
    if (!useSamplePack("game/json/OceanScene.json")) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    static eng::HeadlessHost host;
    static OceanScene* ocean = sailingOcean(host);
    if (!ocean) {
        state.SkipWithError("the ocean did not start sailing");
        return;
    }
    eng::Director& director = eng::Director::getInstance();
    for (auto _ : state) {
        // The net is taken back before it reaches the ship, so the voyage never leaves the ocean.
        if (ocean->getTriggerAngle() > 75) ocean->setTriggerAngle(40);
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
}
BENCHMARK(OceanSailingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
