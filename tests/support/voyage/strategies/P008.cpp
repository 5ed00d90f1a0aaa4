// The wreck search: the story closed, then every object tapped (the chest opened first for the one inside);
// or, to lose, the clock left to run out.
#include "minigames/P008/P008.h"
#include "kit/TQButton.h"
#include "kit/TQSprite.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

Outcome playP008(VoyagePlayer& player, Aim aim) {
    P008* game = runningLayer<P008>();
    if (aim == Aim::Lose) {
        // The story closes by itself; the time-up dialog then takes the player back to the sea.
        if (!player.waitForLeaving(P008::kStoryCloseTime + P008::kSeconds + P008::kTimeUpLeaveDelay + 5))
            return Outcome::Stuck;
        return Outcome::Lost;
    }
    if (!player.waitFor([&] { return game->getStoryDialog() != nullptr; }, 2)) return Outcome::Stuck;
    player.wait(0.8);  // the dialog has grown
    TQButton* close = find(*P008::kStoryDialog.button(_dialog::Button::Close));
    if (!close) return Outcome::Stuck;
    player.tap(*close);
    // Objects leave the list as they are found: take the first one left until none is.
    for (int found = 0; found < P008::kObjectCount && !game->getFinders().empty(); ++found) {
        TQSprite* object = game->getFinders().front().sprite;
        TQSprite* box = find(P008::kBoxClose);
        if (!object->isVisible() && box && box->isVisible()) player.tap(*box);
        player.tap(*object);
    }
    return game->getFinders().empty() ? Outcome::Won : Outcome::Stuck;
}

}  // namespace mivel::test
