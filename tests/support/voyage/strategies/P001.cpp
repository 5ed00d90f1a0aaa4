// Taking a friend aboard: the friend dragged onto the ship, then the horn.
#include "minigames/P001/P001.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "ship/ShipBase.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

// Judges the rescue by the node tree: a friend re-parented to the ship's main skeleton gives Won,
// while an absent or hidden one skips the drag, still gets the horn tapped and gives Passed.
Outcome playP001(VoyagePlayer& player, Aim) {
    P001* game = runningLayer<P001>();
    TQSprite* friendSprite = game->getFriend();
    bool boarded = false;
    if (friendSprite && friendSprite->isVisible()) {
        player.drag(Harness::worldCentre(*friendSprite), Harness::worldCentre(*game->getShip()), 0.25);
        // The parent is read only after the jump's whole duration plus a 0.1 s margin.
        player.wait(P001::kBoardingJump + 0.1);
        boarded = friendSprite->getParent() == game->getShip()->m_mainSkeleton;
    }
    player.tap(game->getHorn()->getPosition());
    return boarded ? Outcome::Won : Outcome::Passed;
}

}  // namespace mivel::test
