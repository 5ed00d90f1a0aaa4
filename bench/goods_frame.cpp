// The goods game's busiest frame: goods dropped on a full ship, which rocks with its overload while the goods
// hang on it and every figure aboard looks worried, the bubble and the shopkeeper beside, drawn into the null
// renderer; the goal is under 0.5 ms.
#include "app/GameManager.h"
#include "bench/MiniGameBench.h"
#include "kit/TQSprite.h"
#include "minigames/P002/P002.h"
#include "ship/FreeBoneInfo.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"

namespace {

// Every cargo place of ship 1 taken, so the goods cannot go aboard.
void fillShip() {
    GameManager::setShipTag(1);
    ShipBase* ship = ShipManager::instanceShip(1);
    while (FreeBoneInfo* place = ship->getFreeGoodsBone())
        ship->boardItem(TQSprite::create("game/OceanScene/goods/goods_1.png"), false, 1, place);
}

eng::Vec2 centreOf(eng::Node* node) {
    return node->convertToWorldSpace({node->getContentSize().width / 2, node->getContentSize().height / 2});
}

void LoadingGoodsBusiestFrame(benchmark::State& state) {
    if (useSamplePack("game/json/P002.json")) {
        launchedMiniGameHost();
        fillShip();
    }
    measureSceneFrame<P002>(state, "game/json/P002.json", [&state](eng::HeadlessHost& host, P002* game) {
        eng::Vec2 from = centreOf(game->getGoods());
        eng::Vec2 to = centreOf(game->getShip());
        host.touchBegan(0, from);
        host.step();
        for (int i = 1; i <= 10; ++i) {
            host.touchMoved(0, from + (to - from) * (i / 10.0f));
            host.step();
        }
        host.touchEnded(0, to);
        host.advance(0.3);  // the ship rocks with the goods hanging on it
        // Rounds that missed the frame meant are counted, so a run shows it measured the right one.
        if (!game->isShipFullRunning()) state.counters["missed"] += 1;
    });
}
BENCHMARK(LoadingGoodsBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
