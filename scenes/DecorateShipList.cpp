// DecorateShip: pressing, dragging out and dropping the decorations of the list.
#include <cstdint>

#include "app/CommonSound.h"
#include "kit/TQLayerJson.h"
#include "kit/TQScrollLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQTouchEvent.h"
#include "kit/TQUtils.h"
#include "platform/engine/actions/Actions.h"
#include "scenes/DecorateShip.h"
#include "ship/Orn.h"
#include "ship/ShipBase.h"
#include "ship/ShipTypes.h"

namespace {

// Carries a decoration through its drag: press, leaving the list, hovering over the ship, and
// drop. The list's paused state doubles as the sign that an item is out. The item itself turns
// invisible and keeps taking the touches while a follower clone shows it; its user slots hold the
// follower, the ghost and the latest hover result. Placing and flying back both end in
// putBackInList(), which clears those slots and enables the list again.
const TQSoundKey kPickUp{"Common:click"};
const TQSoundKey kPut{"Common:put"};
constexpr const char* kPressThrottle = "click";
constexpr int kPressInterval = 300;
constexpr int kPulseActionTag = 7421;

// Grows to `factor` times the saved scale and back, each way in `seconds`, once or for ever.
void pulse(TQSprite* node, float savedScale, float factor, float seconds, bool forever) {
    // Both targets derive from the saved scale and not the current one, so repeated pulses cannot
    // build up: 0.8 with factor 1.1 goes to 0.88 and back to 0.8.
    auto* once = eng::Sequence::create(eng::ScaleTo::create(seconds, savedScale * factor),
                                       eng::ScaleTo::create(seconds, savedScale));
    eng::Action* action = forever ? static_cast<eng::Action*>(eng::RepeatForever::create(once)) : once;
    action->setTag(kPulseActionTag);
    node->runAction(action);
}

void dropClone(eng::Node* clone) {
    if (!clone) return;
    // The follow link is cut before the clone leaves the tree. A null clone is accepted, as an
    // item may come back without one.
    if (TQBase* kit = TQBase::convertToTQBase(clone)) kit->followNode(nullptr);
    clone->stopAllActions();
    clone->removeFromParent();
}

}  // namespace

bool DecorateShip::onScrollItemTouchAble(eng::Node* node, TQTouchEvent* event) {
    auto* item = dynamic_cast<TQSprite*>(node);
    if (!item || !m_list || !event || !event->touch || m_sailing) return false;
    // Only a press inside the list's window takes the throttle.
    if (!m_list->containsTouchLocation(event->touch) || !TQUtils::canClick(kPressThrottle, kPressInterval))
        return false;
    // Grows from the saved scale, so a second press cannot enlarge the item further; the end of
    // the touch undoes it.
    item->setScale(item->getSavedScale() * 1.05f);
    item->setUserTag(0);
    item->setHorizontalMove(true);
    item->setVerticalMove(true);
    if (m_ship) m_ship->playAniTong(ShipAnimations::kFlash, true, kShipFlashTrack);
    return true;
}

bool DecorateShip::onScrollItemWillMoveTo(eng::Node* node, TQTouchEvent* event) {
    auto* item = dynamic_cast<TQSprite*>(node);
    if (!item || !m_list || !event) return false;
    // The first clear upward drag takes the item out and still returns false; later moves find the
    // list paused and return true. Drags that do not qualify leave the item in place.
    if (!m_list->isScrollPaused() && event->isDragOutUp(30, 50, 10)) {
        Common::sound.play(kPickUp);
        // The list suffix comes off before the clones are made, so they copy the plain picture,
        // and the drop later reads the ornament's file name from it.
        item->loadSpriteTextureRemoveSuffix(kListSuffix, false);
        onMoveOutLogic(item);
        return false;
    }
    if (!m_list->isScrollPaused()) return false;
    onMoveInNodeLogic(item, event);
    return true;
}

void DecorateShip::onMoveOutLogic(TQSprite* item) {
    // From here the other handlers treat the item as out of the list.
    m_list->pauseScroll();
    m_list->setEnabled(false, true);
    item->stopAllActions();
    pulse(item, item->getSavedScale(), 1.1f, 0.3f, true);
    eng::Node* parent = m_sceneJson ? static_cast<eng::Node*>(m_sceneJson) : this;
    eng::Node* follower = item->cloneToNode(parent, 100, false, true);
    if (TQBase* kit = TQBase::convertToTQBase(follower)) kit->followNode(item, {0, 0}, true, true);
    item->setUserObject(follower);
    eng::Node* ghost = item->cloneToNode(item->getParent(), TQBase::kNoZOrder, false, true);
    if (TQBase* kit = TQBase::convertToTQBase(ghost)) kit->setOpacityAndChildren(100);
    item->setUserRef(ghost);
    // Hidden after the cloning, so the clones are taken from a visible item.
    item->setVisible(false);
}

void DecorateShip::onMoveInNodeLogic(TQSprite* item, TQTouchEvent* event) {
    bool overShip = m_ship && m_ship->ornInShipSK(nullptr, event);
    // Overwritten on each move outside the list, so the last one decides the drop: dragging back
    // off the ship clears it.
    item->setUserData(overShip ? m_ship : nullptr);
}

void DecorateShip::onScrollItemTouchEnded(eng::Node* node, TQTouchEvent* event) {
    auto* item = dynamic_cast<TQSprite*>(node);
    if (!item || !m_list) return;
    stopShipFlash();
    item->restoreSavedScale();
    // The paused state is read before scrolling resumes, as resuming would erase the sign that an
    // item was out.
    if (m_list->isScrollPaused()) {
        m_list->resumeScroll();
        TQSkeletonAnimation* layer = m_ship ? m_ship->m_ornamentSkeleton : nullptr;
        // Tested before the drop position. With 80 children one more is still accepted; from 81 on
        // the item flies back even when dropped on the ship.
        if (layer && int(layer->getChildrenCount()) > kMostOrnaments) {
            stopShipFlash();
            onTouchEndResetItem(item);
        } else if (item->getUserData()) {
            onTouchEndLogic(item);
        } else {
            onTouchEndResetItem(item);
        }
    } else if (event && event->isClick() && !TQUtils::canClick(kPressThrottle, kPressInterval)) {
        return;
    }
    stopShipFlash();
}

// The flash is ended on the ornament skeleton as well as on the ship. Repeated calls are expected
// within one drop.
void DecorateShip::stopShipFlash() {
    if (!m_ship) return;
    if (m_ship->m_ornamentSkeleton) m_ship->m_ornamentSkeleton->stopAnimation(kShipFlashTrack);
    m_ship->playAniTong(ShipAnimations::kNot, false, kShipFlashTrack);
}

void DecorateShip::onTouchEndLogic(TQSprite* item) {
    item->restoreSavedScale();
    float savedScale = item->getSavedScale();
    if (m_ship && m_ship->m_ornamentSkeleton) {
        // The item and the ornaments have different parents, so the position goes through world
        // space. Unscaled, an item at (50, 200) under a parent at (100, 0) is at (150, 200), which
        // is (30, 50) for a skeleton at (120, 150).
        eng::Vec2 world = item->getParent()->convertToWorldSpace(item->getPosition());
        eng::Vec2 onLayer = m_ship->m_ornamentSkeleton->convertToNodeSpace(world);
        // If no ornament can be made there is no sound, yet the decoration still returns to the
        // list below.
        if (Orn* orn = Orn::create(item->getSpriteFileName())) {
            orn->setPosition(onLayer);
            Common::sound.play(kPut);
            m_ship->addOrnChild(orn);
            // Uses the decoration's saved scale, so the ornament settles at the size it had in the
            // list.
            pulse(orn, savedScale, 1.2f, 0.1f, false);
        }
    }
    item->setEnabled(false);
    // Ends the endless pulse from the drag, which would otherwise overwrite the restored scale.
    item->stopAllActions();
    item->restoreSavedPosition();
    item->restoreSavedScale();
    item->restoreSavedRotation();
    putBackInList(item);
    showFingerTip();
}

void DecorateShip::onTouchEndResetItem(TQSprite* item) {
    item->restoreSavedScale();
    m_list->resumeScroll();
    // Disabled for the flight, so the item cannot be picked up again before putBackInList()
    // enables it.
    item->setEnabled(false);
    item->stopAllActions();
    // The callback holds this reference, so the item still exists when the flight ends.
    eng::RefPtr<TQSprite> held(item);
    // Move, scale and turn take the same 0.3 seconds and finish together; the clones are dropped
    // after that.
    item->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(0.3f, item->getSavedPosition()),
                           eng::ScaleTo::create(0.3f, item->getSavedScaleX(), item->getSavedScaleY()),
                           eng::RotateTo::create(0.3f, item->getSavedRotation())),
        eng::CallFunc::create([this, held] { putBackInList(held.get()); })));
}

void DecorateShip::putBackInList(TQSprite* item) {
    item->loadSpriteTextureAddSuffix(kListSuffix, "", false);
    item->setEnabled(true);
    dropClone(item->getUserObject() ? dynamic_cast<eng::Node*>(item->getUserObject()) : nullptr);
    // Cleared along with the clone, so the next return cannot drop the same node twice.
    item->setUserObject(nullptr);
    dropClone(dynamic_cast<eng::Node*>(item->getUserRef()));
    item->setUserRef(nullptr);
    // A leftover hover result would make the next drag count as over the ship before its first
    // check.
    item->setUserData(nullptr);
    item->setVisible(true);
    if (m_list) m_list->setEnabled(true, true);
    pulse(item, item->getSavedScale(), 1.2f, 0.1f, false);
}
