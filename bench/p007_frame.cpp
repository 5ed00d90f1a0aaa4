// The ship-repair game's busiest frame: the shower held and moved over the ship, spraying its particles and
// looking at all fifteen water spots on every move, the pointer pulsing, drawn into the null renderer. Goal:
// well under 0.5 ms a frame.
#include <benchmark/benchmark.h>

#include <cmath>

#include "app/GameManager.h"
#include "bench/SamplePack.h"
#include "kit/TQSprite.h"
#include "minigames/P007/P007.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/scene/Director.h"
#include "platform/host/HeadlessHost.h"

namespace {

// Ship 1's game past its story, with the shower taken up from its slot.
P007* showering(eng::HeadlessHost& host) {
    GameManager::setShipTag(1);
    eng::Director::getInstance().replaceScene(P007::createScene(nullptr));
    host.advance(5.2 + 1.5);  // the story closes by itself, the shower slides in
    P007* game = nullptr;
    for (eng::Node* child : eng::Director::getInstance().getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<P007*>(child)) game = found;
    }
    if (!game || game->getToolSlots().empty()) return nullptr;
    eng::Node* slot = game->getToolSlots().front();
    host.touchBegan(0, slot->getParent()->convertToWorldSpace(slot->getPosition()));
    host.step();
    return game;
}

void ShipRepairFrame(benchmark::State& state) {
    if (!useSamplePack("game/json/P007_Ship_01.json")) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::setLogToStderr(false);
    static eng::HeadlessHost host;
    static bool launched = host.launch(nullptr);
    static P007* game = launched ? showering(host) : nullptr;
    if (!game) {
        state.SkipWithError("the game did not start");
        return;
    }
    eng::Director& director = eng::Director::getInstance();
    float turn = 0;
    for (auto _ : state) {
        // Circles above the deck, where there are no spots, so the shower's work never ends.
        turn += 0.1f;
        host.touchMoved(0, {560 + 150 * std::cos(turn), 640 + 40 * std::sin(turn)});
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
}
BENCHMARK(ShipRepairFrame)->Unit(benchmark::kNanosecond);

}  // namespace
