// The pirate attack's busiest frame: the battle under way with fruit in flight from all three cannons, the
// counter rolling, the pirate ship patrolling and four pairs of wave strips scrolling, drawn into the null
// renderer; the goal is under 0.5 ms.
#include "bench/MiniGameBench.h"
#include "minigames/P006/P006.h"

namespace {

void PirateAttackBusiestFrame(benchmark::State& state) {
    P006::s_firstPlayGame = false;
    measureSceneFrame<P006>(state, "game/json/P006.json", [&state](eng::HeadlessHost& host, P006* game) {
        host.advance(P006::kStoryDelay + P006::kStoryCloseTime);  // the story closes by itself
        host.advance(2.4);  // the first fruit are about to land, the next ones on their way
        // Rounds that missed the frame meant are counted, so a run shows it measured the right one.
        if (game->getBullets().size() < 3) state.counters["missed"] += 1;
    });
}
BENCHMARK(PirateAttackBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
