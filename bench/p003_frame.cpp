// Riding out the storm, its busiest frame: the storm and the lightning play, the waves roll, the bar fills
// and a finger holds the button that turns the leaning ship back while its hint shows, drawn into the null
// renderer; the goal is under 0.5 ms.
#include "bench/MiniGameBench.h"
#include "kit/TQSprite.h"
#include "minigames/P003/P003.h"

namespace {

void StormHeldButtonFrame(benchmark::State& state) {
    measureSceneFrame<P003>(state, P003::kLayout.path(), [&](eng::HeadlessHost& host, P003* game) {
        host.advance(P003::kPushDelay);  // the storm pushes the ship over
        TQSprite* button = P003::kRotateLeft.in(game->getSceneJson());
        if (!button) {
            state.SkipWithError("the storm has no buttons");
            return;
        }
        eng::Vec2 centre = worldCentre(*button);
        host.touchBegan(0, centre);
        host.advance(0.2);
        host.touchEnded(0, centre);  // let go in the measured frame, so the next round starts untouched
    });
}
BENCHMARK(StormHeldButtonFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
