// Ship hand-outs.
#include "ship/ShipManager.h"

#include "app/GameManager.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"
#include "ship/ShipTypes.h"

ShipBase* ShipManager::prepared(int shipTag) {
    ShipBase* ship = ShipBase::sharedShip(shipTag);
    if (!ship) {
        TQ_LOG("ship %d asked for; ship 1 sails instead", shipTag);
        ship = ShipBase::sharedShip(1);
    }
    // A parent still holding it is a scene on its way out; its cleanup has already stopped the ship.
    if (ship->getParent()) ship->removeFromParentAndCleanup(false);
    ship->rearm();
    return ship;
}

void ShipManager::finish(ShipBase* ship) {
    ship->enableUpdateSlotBox(true);
    ship->addPetSK();
    ship->setVisible(true);
    if (eng::Node* pet = ship->getChildByTag(ShipMarks::kPetTag)) {
        pet->setLocalZOrder(shipPetZOrder(ship->getShipTag()));
    }
}

ShipBase* ShipManager::instanceShip(int shipTag) {
    ShipBase* ship = prepared(shipTag);
    if (GameManager::getInstance()->m_loadSavedOrnaments) ship->loadAllOrn(ship->getShipTag());
    ship->setSKChildEnabled(false);
    finish(ship);
    return ship;
}

ShipBase* ShipManager::instanceShipWithEnvet(int shipTag) {
    ShipBase* ship = prepared(shipTag);
    ship->loadAllOrnWithEnevt(ship->getShipTag());
    finish(ship);
    return ship;
}

ShipBase* ShipManager::selectInstanceShip(int shipTag) {
    ShipBase* ship = prepared(shipTag);
    if (GameManager::getInstance()->m_loadSavedOrnaments) ship->loadAllOrn(ship->getShipTag());
    // Made again, so a pet picked since the ship was last shown stands on deck.
    ship->removePetSK();
    ship->setSKChildEnabled(false);
    finish(ship);
    ship->playAniTong(ShipAnimations::kIdle, true, 0);
    return ship;
}
