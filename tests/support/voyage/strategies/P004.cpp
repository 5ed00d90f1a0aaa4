// The fishing net: the target dialog closed, then, whenever the line is in, the net thrown at a swimming
// fish of a kind whose counter is not full yet, until every counter is.
#include "minigames/P004/P004.h"
#include "framework/HXModalDialog.h"
#include "kit/TQButton.h"
#include "minigames/P004/_dialog004.h"
#include "minigames/P004/_fish.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

namespace {

constexpr double kDialogShows = P004::kStoryDelay + 2;
constexpr double kLongestFishing = 240;

bool wanted(const P004& game, int kind) {
    for (const P004::_targetNumber& target : game.getTargets()) {
        if (target.kind == kind && target.caught < target.needed) return true;
    }
    return false;
}

// A fish worth the net, inside the water and away from its edges, or null.
_fish* fishToCatch(const P004& game) {
    eng::Rect water = game.getFishRangeLayer()->getContentRectInWorld();
    for (_fish* fish : game.getSwimmingFish()) {
        eng::Vec2 at = Harness::worldCentre(*fish);
        if (wanted(game, fish->getKind()) && at.x > water.getMinX() + 100 && at.x < water.getMaxX() - 100 &&
            water.containsPoint(at))
            return fish;
    }
    return nullptr;
}

}  // namespace

Outcome playP004(VoyagePlayer& player, Aim) {
    P004* game = runningLayer<P004>();
    if (!player.waitFor([&] { return game->getOpenDialog() && game->getOpenDialog()->isShown(); },
                        kDialogShows))
        return Outcome::Stuck;
    TQButton* close = find(*_dialog004::kLayout.button(_dialog::Button::Close));
    if (!close || !player.tap(*close)) return Outcome::Stuck;
    bool left = player.waitFor(
        [&] {
            if (player.changing()) return true;
            if (game->isFinished() || game->getLineState() != P004::LineIdle) return false;
            if (_fish* fish = fishToCatch(*game)) player.tap(Harness::worldCentre(*fish));
            return false;
        },
        kLongestFishing);
    if (!left) return Outcome::Stuck;
    return game->isFinished() ? Outcome::Won : Outcome::Stuck;
}

}  // namespace mivel::test
