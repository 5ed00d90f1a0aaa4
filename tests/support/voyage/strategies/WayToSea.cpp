// The scenes before the sea: the start button, a pet from the carousel, a ship from the ring, one decoration
// dragged onto a bare ship and the horn.
#include "app/Welcome.h"
#include "kit/TQButton.h"
#include "kit/TQScrollItem.h"
#include "kit/TQScrollLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "scenes/DecorateShip.h"
#include "scenes/Scroll3D.h"
#include "scenes/ScrollingBackground.h"
#include "scenes/Select.h"
#include "scenes/SelectShip.h"
#include "ship/ShipBase.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

namespace {

// The pet the voyage sails with, by its place on the carousel, and the ship, by arrow taps from the first.
constexpr int kPetPlace = 1;
constexpr int kShipSteps = 1;

// The carousel rests with the pet at `place` in front, grown and touchable.
bool petInFront(Select& select, int place) {
    Scroll3D* ring = select.getScroll();
    TQSprite* front = ring->getItem(place);
    return ring->isStarted() && !ring->isMoving() && ring->getFrontIndex() == place && front->isEnabled() &&
           front->isClickAble();
}

}  // namespace

Outcome playWelcome(VoyagePlayer& player, Aim) {
    if (!player.waitFor(
            [] { return find(Welcome::kStartButton) && find(Welcome::kStartButton)->isVisible(); }, 5))
        return Outcome::Stuck;
    player.tap(*find(Welcome::kStartButton));
    return Outcome::Passed;
}

Outcome playSelect(VoyagePlayer& player, Aim) {
    Select* select = runningLayer<Select>();
    if (!player.waitFor([&] { return petInFront(*select, 0); }, 5)) return Outcome::Stuck;
    for (int place = 1; place <= kPetPlace; ++place) {
        // A swipe to the left across the lower half brings the next pet.
        player.drag({900, 200}, {450, 200}, 0.25);
        if (!player.waitFor([&] { return petInFront(*select, place); }, 3)) return Outcome::Stuck;
    }
    player.tap(*select->getStands()[kPetPlace]);
    return Outcome::Passed;
}

Outcome playSelectShip(VoyagePlayer& player, Aim) {
    SelectShip* selectShip = runningLayer<SelectShip>();
    TQButton* right = selectShip->getArrow(SelectShip::kTagRight);
    auto arrowsShown = [&] {
        return selectShip->isSelectionOpen() && right->isVisible() && right->isEnabled();
    };
    if (!player.waitFor(arrowsShown, 10)) return Outcome::Stuck;
    for (int i = 0; i < kShipSteps; ++i) {
        player.tap(*right);
        if (!player.waitFor([&] { return !selectShip->getScroller()->isScrolling(); }, 2))
            return Outcome::Stuck;
    }
    player.tap(*selectShip->getScroller()->getCurrent());
    return Outcome::Passed;
}

Outcome playDecorateShip(VoyagePlayer& player, Aim) {
    DecorateShip* decorate = runningLayer<DecorateShip>();
    player.wait(0.6);
    ShipBase* ship = decorate->getShip();
    if (ship->m_ornamentSkeleton && ship->m_ornamentSkeleton->getChildren().empty()) {
        // Up out of the list first, so the list does not take the drag for a scroll.
        eng::Vec2 start = Harness::worldCentre(*decorate->getList()->getItem(0)->getContentNode());
        player.drag({start, start + eng::Vec2{0, 60}, Harness::worldCentre(*ship)}, 0.6);
        player.wait(0.5);
    }
    player.tap(*decorate->getHorn());
    return Outcome::Passed;
}

}  // namespace mivel::test
