// ShipBoarding: the ship's place, the drop test, cargo targets, the overloaded ship, strays left on it.
#include "minigames/common/ShipBoarding.h"

#include <algorithm>

#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/common/PUtil.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "platform/skeleton/Bone.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"

namespace {

constexpr const char* kOverload = "aniOverload";
constexpr const char* kStandby = "aniStandby";
// Naming the schedule lets begin() replace a cling that is still running and end() stop it.
constexpr const char* kClingKey = "updateFriends";
constexpr const char* kFigureUrgent = "aniUrgent";

}  // namespace

namespace ShipBoarding {

// In a 1200 x 800 window the ship is first set at (400, 400), then lowered to y 320 for types from
// 6 up, or to 370 for the others.
void placeShip(ShipBase* ship, eng::Node* layout, eng::Size window, int z) {
    ship->setEnabled(false, true);
    layout->addChild(ship, z);
    ship->setPosition(window.width / 3, window.height * 0.5f);
    ship->enableAllBoneSpriteEvent(false);
    ship->setScale(1);
    _DL::node_offset_y(ship, ship->getShipTag() >= 6 ? -80.f : -30.f);
}

// Only the item's position point is tested, not its whole box. That point is given in the parent's
// space, so an item without a parent has no world position and counts as not over the ship.
bool isOverShip(ShipBase* ship, const eng::Node* item) {
    if (!ship || !item || !item->getParent()) return false;
    eng::Vec2 world = item->getParent()->convertToWorldSpace(item->getPosition());
    return PUtil::isNodeContainsPoint(ship, ship->convertToNodeSpace(world));
}

// A place without a bone gives the main skeleton's origin. The bone's coordinates are in the
// skeleton's space, so they go through world space to reach `space`.
eng::Vec2 placeIn(ShipBase* ship, const FreeBoneInfo* place, const eng::Node* space) {
    eng::Vec2 local = place->bone ? eng::Vec2(place->bone->worldX, place->bone->worldY) : eng::Vec2();
    return space->convertToNodeSpace(ship->m_mainSkeleton->convertToWorldSpace(local));
}

bool releaseStray(ShipBase* ship, eng::Node* item) {
    if (!ship || !item || !ship->m_mainSkeleton || item->getParent() != ship->m_mainSkeleton) return false;
    // An item the ship holds in its bone sprites is cargo and stays; only one that hangs there
    // unlisted is removed.
    bool aboard = std::any_of(ship->m_boneSprites.begin(), ship->m_boneSprites.end(),
                              [item](const auto& held) { return held.get() == item; });
    if (aboard) return false;
    item->removeFromParentAndCleanup(true);
    return true;
}

}  // namespace ShipBoarding

// A missing ship, skeleton or item returns before the guard is taken, so nothing is left held and
// no callback runs.
void _shipFull::begin(ShipBase* ship, TQSprite* item, eng::Node* layout) {
    if (!ship || !ship->m_mainSkeleton || !item) return;
    guard_.hold();
    ship_ = ship;
    item_ = item;
    layout_ = layout;
    item->stopAllActions();
    item->setEnabled(false, true);
    item->setMoveAble(false);
    awaitingOverload_ = true;
    ship->playAniTong(kOverload, false, 0);

    // The parent may own the only reference, so this one keeps the item alive between the two
    // parents. The release below balances it once the skeleton has the item.
    item->retain();
    item->removeFromParentAndCleanup(false);
    // cling() puts the anchor point on the bone, so an anchor at the bottom middle makes the feet
    // the point that is held.
    if (style_.hangByFeet) item->setAnchorPoint({0.5f, 0});
    if (auto* figure = dynamic_cast<TQSkeletonAnimation*>(item->getChildByTag(ShipMarks::kFigureTag))) {
        figure->stopAllAnimation();
        figure->playAnimation(kFigureUrgent, true, 0);
    }
    int tag = ship->getShipTag();
    ship->m_mainSkeleton->addChild(item, tag == 2 || tag == 3 ? -1 : 1);
    item->release();

    // An earlier cling under the same key goes first. The direct call after scheduling places the
    // item at once instead of leaving it at its old coordinates until the next frame.
    host_->unschedule(kClingKey);
    host_->schedule([this](float) { cling(); }, 0, kClingKey);
    cling();
    if (petWorried_) petWorried_(true);
}

void _shipFull::cling() {
    if (!item_ || !item_->getParent()) return;
    // The bone moves with the animation, so its position is read again on each call. The item is
    // set onto the bone before the offset is added, so the offset does not add up from frame to
    // frame.
    eng::Vec2 world = ship_->m_mainSkeleton->getBoneWorldPosition(kClingBone);
    item_->setPosition(_DL::world_to_node(item_, world, false));
    _DL::node_offset_vec2(item_, style_.clingOffset);
}

// Other animations of the main skeleton may complete too. Only a pending overload with
// "aniOverload" on track 0 goes on to end(), and clearing the flag makes one begin() lead to one
// return.
void _shipFull::listen(int) {
    if (!awaitingOverload_ || !ship_ || ship_->m_mainSkeleton->getAnimationName(0) != kOverload) return;
    end();
    awaitingOverload_ = false;
}

void _shipFull::end() {
    // The cling has to stop before the jump, or it would pull the item back to the bone in the
    // next frame.
    host_->unschedule(kClingKey);
    TQSprite* item = item_;
    if (style_.hangByFeet) {
        item->setAnchorPoint({0.5f, 0});
        TQUtils::setNodeAnchorPoint(item, {0.5f, 0.5f});
    }
    // The move keeps the world position but not the look of scale and rotation, so the actions
    // below bring both back to the saved values along with the position.
    _DL::change_parent_without_move(item, layout_);
    item->setLocalZOrder(100);
    item->stopAllActions();
    // Jump, scale and rotation share the same 0.8 s, and 0.5 s of rest follows, so the guard is
    // released about 1.3 s after this call. The release is part of this sequence: stopping the
    // item's actions earlier would leave the guard held.
    item->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::JumpTo::create(kJumpBack, item->getSavedPosition(), 100, 1),
                           eng::ScaleTo::create(kJumpBack, item->getSavedScaleX(), item->getSavedScaleY()),
                           eng::RotateTo::create(kJumpBack, item->getSavedRotation())),
        eng::DelayTime::create(kSettle), eng::CallFunc::create([this] {
            guard_.release();
            if (onBack_) onBack_();
        })));
    // The pet and the ship calm down as the jump starts, well before onBack_ is called.
    if (petWorried_) petWorried_(false);
    ship_->playAniTong(kStandby, true, 0);
}
