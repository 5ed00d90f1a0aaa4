// The ship-repair game's busiest frame: the shower held and moved over the ship, spraying its particles and
// looking at all fifteen water spots on the move, with spots filling and the pointer pulsing, drawn into the
// null renderer; the goal is under 0.5 ms.
#include "app/GameManager.h"
#include "bench/MiniGameBench.h"
#include "kit/TQSprite.h"
#include "minigames/P007/P007.h"
#include "minigames/P007/Tool_06.h"

namespace {

void ShipRepairBusiestFrame(benchmark::State& state) {
    GameManager::setShipTag(1);
    measureSceneFrame<P007>(state, "game/json/P007_Ship_01.json", [](eng::HeadlessHost& host, P007* game) {
        host.touchEnded(0, {580, 640});  // the previous round's finger
        host.advance(P007::kStoryCloseTime + P007::kSlideDelay + P007::kSlideSeconds + 0.5);
        TQSprite* slot = game->getToolSlots().front();
        auto* shower = dynamic_cast<Tool_06*>(P007::toolOf(slot));
        host.touchBegan(0, slot->getParent()->convertToWorldSpace(slot->getPosition()));
        host.step();
        // Over the first spots, which start to fill, then on the move above them.
        for (int i = 0; i < 5; ++i) {
            eng::Vec2 spot = shower->getSpots()[size_t(i)]->getPosition();
            host.touchMoved(0, spot - eng::Vec2(0, 55));
            host.step();
        }
        host.touchMoved(0, {560, 640});
        host.advance(0.5);
        host.touchMoved(0, {580, 640});
    });
}
BENCHMARK(ShipRepairBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
