// Riding out the storm: turning the ship back whenever it leans 40 degrees, letting go once it is past
// upright, until the buttons go; or, to lose, leaving the ship to the storm.
#include <cmath>

#include "kit/TQSprite.h"
#include "minigames/P003/P003.h"
#include "ship/ShipBase.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

namespace {

constexpr float kLean = 40;
constexpr double kLongestStorm = P003::kBarDelay + P003::kBarTime + 10;

bool buttonsShown() {
    TQSprite* left = find(P003::kRotateLeft);
    return left && left->isVisible();
}

}  // namespace

Outcome playP003(VoyagePlayer& player, Aim aim) {
    P003* game = runningLayer<P003>();
    if (aim == Aim::Lose) {
        if (!player.waitFor([] { return !buttonsShown(); }, kLongestStorm)) return Outcome::Stuck;
        return Outcome::Lost;
    }
    ShipBase* ship = game->getShip();
    const TQLayoutNode<TQSprite>* held = nullptr;
    float widest = 0;
    auto centreOf = [](const TQLayoutNode<TQSprite>& button) { return Harness::worldCentre(*find(button)); };
    bool over = player.waitFor(
        [&] {
            if (!buttonsShown()) return true;
            float r = ship->getRotation();
            widest = std::max(widest, std::abs(r));
            if (!held && (r >= kLean || r <= -kLean)) {
                held = r > 0 ? &P003::kRotateLeft : &P003::kRotateRight;
                player.harness().host().touchBegan(0, centreOf(*held));
            } else if (held && (held == &P003::kRotateLeft ? r <= 0 : r >= 0)) {
                player.harness().host().touchEnded(0, centreOf(*held));
                held = nullptr;
            }
            return false;
        },
        kLongestStorm);
    if (held) player.lift(centreOf(*held));
    if (!over) return Outcome::Stuck;
    return widest < 80 ? Outcome::Won : Outcome::Lost;
}

}  // namespace mivel::test
