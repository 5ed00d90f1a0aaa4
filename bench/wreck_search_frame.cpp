// The wreck search's busiest frame: the search under way with every object found at once, so six flights and
// reveals run beside the bubbles, the rolling countdown and the cooling magnifier, drawn into the null
// renderer; the goal is under 0.5 ms.
#include <vector>

#include "bench/MiniGameBench.h"
#include "kit/TQSprite.h"
#include "minigames/P008/P008.h"
#include "minigames/P008/_searchButton.h"

namespace {

void WreckSearchBusiestFrame(benchmark::State& state) {
    measureSceneFrame<P008>(state, "game/json/P008_002.json", [](eng::HeadlessHost& host, P008* game) {
        host.advance(6);  // the story closes by itself
        tapCentre(host, game->getSearchButton());
        if (TQSprite* box = P008::kBoxClose.in(game->getSceneJson())) tapCentre(host, box);
        std::vector<TQSprite*> objects;
        for (const P008::Finder& finder : game->getFinders())
            objects.push_back(finder.sprite);
        for (TQSprite* object : objects)
            tapCentre(host, object);
        host.advance(1.1);  // the reveals are under way
    });
}
BENCHMARK(WreckSearchBusiestFrame)->Unit(benchmark::kMicrosecond)->Iterations(50);

}  // namespace
