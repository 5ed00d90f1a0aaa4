// The ship repair: the story closed, then each tool in its turn taken from its slot and worked over its
// damage until the ship is mended.
#include "kit/TQButton.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/game/minigames/P007Drive.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

namespace {

constexpr double kToolSlidesIn = 3;
constexpr double kCompletion = PBase::kCompletionHeartDelay + 5;

}  // namespace

Outcome playP007(VoyagePlayer& player, Aim) {
    P007* game = runningLayer<P007>();
    if (!player.waitFor([&] { return game->getStoryDialog() != nullptr; }, 2)) return Outcome::Stuck;
    player.wait(0.6);  // the dialog has grown
    TQButton* close = find(*P007::kStoryDialog.button(_dialog::Button::Close));
    if (!close || !player.tap(*close)) return Outcome::Stuck;
    P007Drive repair(player.harness(), *game);
    while (!game->getToolSlots().empty()) {
        if (!player.waitFor([&] { return repair.toolReady(); }, kToolSlidesIn)) return Outcome::Stuck;
        size_t left = game->getToolSlots().size();
        player.drive([&] { repair.repairWithCurrentTool(); });
        if (game->getToolSlots().size() == left) {
            player.note("the ship repair's tool did not finish");
            return Outcome::Stuck;
        }
    }
    if (!player.waitFor([&] { return game->isGameCompleted() || player.changing(); }, kCompletion))
        return Outcome::Stuck;
    return game->isGameCompleted() ? Outcome::Won : Outcome::Stuck;
}

}  // namespace mivel::test
