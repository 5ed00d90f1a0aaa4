// The fishing-net game's busiest frame: the water full of fish on their paths, a haul of one fish of every
// kind just sorted, with the caught ones flying to their counters while the counters roll and fill, the
// thrown-back ones diving into the water, and the bubbles, drawn into the null renderer; the goal is under
// 0.5 ms.
#include "bench/MiniGameBench.h"
#include "minigames/P004/P004.h"
#include "minigames/P004/_fish.h"

namespace {

constexpr eng::Vec2 kThrowPoint{680, 150};

void FishingNetBusiestFrame(benchmark::State& state) {
    measureSceneFrame<P004>(state, "game/json/P004.json", [](eng::HeadlessHost& host, P004* game) {
        host.advance(25);  // the target dialog closes by itself and the water fills with fish
        for (int kind = 1; kind <= _fish::kKindCount; ++kind) {
            if (_fish* fish = game->spawnFish(kind, kind % 2 == 0)) {
                fish->stopAllActions();
                fish->stopChangeDirection();
                fish->setPosition(fish->getParent()->convertToNodeSpace(kThrowPoint));
            }
        }
        tapAt(host, kThrowPoint);
        while (game->getLineState() != P004::LineIdle)
            host.step();  // the haul is in and sorted
        host.advance(0.3);
    });
}
BENCHMARK(FishingNetBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
