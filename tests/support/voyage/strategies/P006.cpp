// The pirate attack: the story closed, the tutorial's slow fruit tapped when it comes, then the biggest fruit
// in flight tapped whenever one has grown big enough to hit, until the pirates sail off; or, to lose, no
// fruit tapped until the last heart is gone.
#include "minigames/P006/P006.h"
#include "kit/TQButton.h"
#include "kit/TQSprite.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

namespace {

// Story, 30 shots at most 0.8 s apart with their flights, the sail-off, the sad bubble and the way out.
constexpr double kLongestBattle =
    P006::kStoryCloseTime + 30 * 0.8 + 3 + P006::kSailOff * 2 + P006::kSadBubble + P006::kCompletionDelay + 5;
// A fruit grows from nothing to full size over its flight; from this size on it is near enough to tap.
constexpr float kHittable = 0.3f;

TQSprite* biggestFruit(const P006& game) {
    TQSprite* biggest = nullptr;
    for (const P006::Bullet& bullet : game.getBullets()) {
        TQSprite* fruit = bullet.node.get();
        if (fruit->getScale() > kHittable && (!biggest || fruit->getScale() > biggest->getScale()))
            biggest = fruit;
    }
    return biggest;
}

}  // namespace

Outcome playP006(VoyagePlayer& player, Aim aim) {
    P006* game = runningLayer<P006>();
    if (!player.waitFor([&] { return game->getStoryDialog() != nullptr; }, P006::kStoryDelay + 2))
        return Outcome::Stuck;
    player.wait(0.5);  // the dialog has grown
    TQButton* close = find(*P006::kStoryDialog.button(_dialog::Button::Close));
    if (!close || !player.tap(*close)) return Outcome::Stuck;
    player.wait(0.1);
    if (TQSprite* teach = game->getTeachFruit()) {
        // The slow fruit stops in the middle of the screen and waits for its tap.
        player.wait(2.1);
        player.tap(Harness::worldCentre(*teach));
    }
    bool left = player.waitFor(
        [&] {
            if (player.changing()) return true;
            if (aim == Aim::Lose) return false;
            if (TQSprite* fruit = biggestFruit(*game)) player.tap(Harness::worldCentre(*fruit));
            return false;
        },
        kLongestBattle);
    if (!left) return Outcome::Stuck;
    return game->isLost() ? Outcome::Lost : Outcome::Won;
}

}  // namespace mivel::test
