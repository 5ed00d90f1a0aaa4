// The two boarding games, taking a friend aboard and loading goods: the item by the house dragged onto the
// ship, then the horn.
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/BoardingGame.h"
#include "ship/ShipBase.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

Outcome playBoarding(VoyagePlayer& player, Aim) {
    BoardingGame* game = runningLayer<BoardingGame>();
    TQSprite* item = game->getItem();
    bool boarded = false;
    if (item && item->isVisible()) {
        player.drag(Harness::worldCentre(*item), Harness::worldCentre(*game->getShip()), 0.25);
        player.wait(BoardingGame::kBoardingJump + 0.1);
        boarded = item->getParent() == game->getShip()->m_mainSkeleton;
    }
    player.tap(game->getHorn()->getPosition());
    return boarded ? Outcome::Won : Outcome::Passed;
}

}  // namespace mivel::test
