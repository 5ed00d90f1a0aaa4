// Taking a friend aboard, its busiest frame: the friend dropped on a full ship, so the ship plays its
// overload with the friend clinging to it while the friend's turns, the bubble, the hint hand and the horn
// run beside it, drawn into the null renderer; the goal is under 0.5 ms.
#include "app/GameManager.h"
#include "bench/MiniGameBench.h"
#include "kit/TQSprite.h"
#include "minigames/P001/P001.h"
#include "ship/FreeBoneInfo.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"

namespace {

// Every cargo place taken before the first scene is built, as earlier pick-ups would have; the shared ship
// keeps them from round to round.
void fillShip(ShipBase* ship) {
    while (FreeBoneInfo* place = ship->getFreeGoodsBone())
        ship->boardItem(TQSprite::create("game/DecorateShip/item01.png"), false, 1, place);
}

void dragOnto(eng::HeadlessHost& host, const eng::Node& item, const eng::Node& target) {
    eng::Vec2 from = worldCentre(item), to = worldCentre(target);
    host.touchBegan(0, from);
    host.step();
    for (int i = 1; i <= 10; ++i) {
        host.touchMoved(0, from.lerp(to, float(i) / 10));
        host.step();
    }
    host.touchEnded(0, to);
    host.step();
}

void BoardingOverloadFrame(benchmark::State& state) {
    if (useSamplePack(P001::kLayout.path())) {
        launchedMiniGameHost();
        fillShip(ShipManager::instanceShip(GameManager::getShipTag()));
    }
    measureSceneFrame<P001>(state, P001::kLayout.path(), [](eng::HeadlessHost& host, P001* game) {
        dragOnto(host, *game->getFriend(), *game->getShip());
        host.advance(0.3);  // the ship rocks under the clinging friend
    });
}
BENCHMARK(BoardingOverloadFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
