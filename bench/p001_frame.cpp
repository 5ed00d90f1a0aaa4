// Taking a friend aboard, its busiest frame: the friend dropped on a full ship, so the ship plays its
// overload with the friend clinging to it while the friend's turns, the bubble, the hint hand and the horn
// run beside it, drawn into the null renderer. Each round plays the scene from its start to that frame and
// measures that one frame; the goal is under 0.5 ms.
#include <benchmark/benchmark.h>

#include "app/GameManager.h"
#include "bench/LaunchedGame.h"
#include "bench/SamplePack.h"
#include "kit/TQSprite.h"
#include "minigames/P001/P001.h"
#include "platform/engine/base/Clock.h"
#include "ship/FreeBoneInfo.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"

namespace {

// Every cargo place taken, as earlier pick-ups would have; the ship keeps them from round to round.
void fillShip() {
    ShipBase* ship = ShipManager::instanceShip(GameManager::getShipTag());
    while (FreeBoneInfo* place = ship->getFreeGoodsBone())
        ship->boardItem(TQSprite::create("game/DecorateShip/item01.png"), false, 1, place);
}

void dragOnto(eng::HeadlessHost& host, const eng::Node& item, const eng::Node& target) {
    host.touchBegan(0, centreOf(item));
    host.step();
    for (int i = 1; i <= 10; ++i) {
        host.touchMoved(0, centreOf(item).lerp(centreOf(target), float(i) / 10));
        host.step();
    }
    host.touchEnded(0, centreOf(target));
    host.step();
}

void BoardingOverloadFrame(benchmark::State& state) {
    if (!useSamplePack(P001::kLayout.path())) {
        state.SkipWithError("the sample pack has not been built");
        return;
    }
    eng::HeadlessHost& host = launchedGame();
    eng::Director& director = eng::Director::getInstance();
    fillShip();
    for (auto _ : state) {
        state.PauseTiming();
        leaveForAnEmptyScene(host);
        director.replaceScene(P001::createScene(nullptr));
        host.advance(1);
        P001* game = inRunningScene<P001>();
        dragOnto(host, *game->getFriend(), *game->getShip());
        host.advance(0.3);  // the ship rocks under the clinging friend
        if (!game->isShipFullRunning()) {
            state.SkipWithError("the ship did not overload");
            return;
        }
        state.ResumeTiming();
        eng::Clock::advance(1.0 / 60);
        director.mainLoop(1.0f / 60);
    }
}
BENCHMARK(BoardingOverloadFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
