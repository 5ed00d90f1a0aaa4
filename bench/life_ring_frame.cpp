// The life-ring rescue's busiest frame: one animal being pulled in on the rope (the follower, the
// landing-zone test) while the others swim and are put in depth order and every skeleton animates, drawn into
// the null renderer; the goal is under 0.5 ms.
#include "bench/MiniGameBench.h"
#include "minigames/P005/P005.h"
#include "minigames/P005/_pet005.h"

namespace {

void LifeRingBusiestFrame(benchmark::State& state) {
    measureSceneFrame<P005>(state, "game/json/P005.json", [](eng::HeadlessHost& host, P005* game) {
        host.advance(0.5);
        tapAt(host, game->getSwimmers().front()->getLineMoveToWV2() + eng::Vec2(0, 5));
        host.advance(1.5);  // the ring has reached the animal: the pull is under way
    });
}
BENCHMARK(LifeRingBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
