// The ship's ornaments: putting one on, picking it up, putting it down or throwing it away, and the saved
// record each ship keeps of them.
//
// Where an ornament is put down again, the bone offset is taken at that moment and saved with the new
// position, so the saved pair describes one pose and the ornament comes back where it was left after a
// restart. The record's keys and values are otherwise what every earlier version wrote, so old records stay
// readable.
#include <cmath>
#include <cstdio>

#include "app/GameManager.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/data/UserDefaults.h"
#include "platform/engine/events/Touch.h"
#include "platform/skeleton/SkeletonBounds.h"
#include "ship/Orn.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"
#include "ship/ShipTypes.h"

namespace {

// Compared before adding, so the 81st child still goes on and the 82nd is refused.
constexpr size_t kMostOrnaments = 81;
constexpr int kHeldZ = 100;
constexpr float kPulseScale = 1.1f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kSettleSeconds = 0.1f;
constexpr float kThrowSeconds = 0.3f;
// A track of its own lets the flash be stopped without touching the other animations.
constexpr int kFlashTrack = 2;
constexpr const char* kFileNameSuffix = "fileName";
constexpr const char* kPointXSuffix = "pointX";
constexpr const char* kPointYSuffix = "pointY";
// Identifiers are never reused, so the counter only grows; a counter past this is damaged data, not play.
constexpr int kMostIdentifiers = 100000;
// What a saved value that is not a number reads as.
constexpr int kNotANumber = -2;

}  // namespace

// Ship 3 gives "ship_3", the key of its identifier counter and the tail of its ornaments' keys.
std::string ShipBase::shipKey(int shipTag) {
    char text[32];
    std::snprintf(text, sizeof text, "ship_%d", shipTag);
    return text;
}

// Identifier 4 on ship 3 gives "ID_4ship_3"; with a suffix the x value is under
// "ID_4ship_3pointX". Changing this form would cut off records already saved.
std::string ShipBase::ornKey(int id, const std::string& shipKey) {
    char text[32];
    std::snprintf(text, sizeof text, "ID_%d", id);
    return text + shipKey;
}

// The number is the last identifier given out, not how many ornaments are aboard. A ship without a
// record reads -1, so its first ornament gets 0.
int ShipBase::getShipOrnNum(const std::string& key) {
    return eng::UserDefaults::getInstance().getIntegerForKey(key, -1);
}

void ShipBase::saveShipOrnNum(const std::string& key, int number) {
    if (!eng::UserDefaults::getInstance().setIntegerForKey(key, number))
        TQ_LOG("could not save %s", key.c_str());
}

eng::Vec2 ShipBase::getOrnPosition(const std::string& xKey, const std::string& yKey) {
    return Orn::getOrnPosition(xKey, yKey);
}

std::string ShipBase::getOrnFileName(const std::string& key) {
    return Orn::getOrnFileName(key);
}

int ShipBase::getOrnID(const std::string& key) {
    return Orn::getOrnID(key);
}

// ---- putting ornaments on and taking them off
// ---------------------------------------------------------------------------------------------

void ShipBase::installOrnHandlers(Orn* orn) {
    orn->noClickMoveEffect();
    orn->setOnTouchAble(
        [this](eng::Node* node, TQTouchEvent* event) { return onOrnItemTouchAble(node, event); });
    orn->setOnWillMoveTo(
        [this](eng::Node* node, TQTouchEvent* event) { return onOrnItemWillMoveTo(node, event); });
    orn->setOnTouchEnded([this](eng::Node* node, TQTouchEvent* event) {
        if (auto* held = dynamic_cast<Orn*>(node)) afterADDonOrnItemTouchEnded(this, held, event);
    });
}

// Puts a new ornament on and gives it a record. Its position must already be in the ornament
// skeleton's space, because it is saved as it stands. A refusal changes neither ship nor record.
bool ShipBase::addOrnChild(Orn* orn) {
    if (!orn || !m_ornamentSkeleton) return false;
    if (m_ornamentSkeleton->getChildrenCount() >= kMostOrnaments) {
        TQ_LOG("ship %d already carries %zu ornaments", m_shipTag, m_ornamentSkeleton->getChildrenCount());
        return false;
    }
    installOrnHandlers(orn);
    orn->saveCurrentPosition();
    // Taken before saving, since offset and position are stored as a pair.
    orn->m_boneOffset = ornamentBoneWorld();
    m_ornamentSkeleton->addChild(orn);
    saveOrnPositionAndFileName(shipKey(m_shipTag), orn->getPosition(), orn);
    return true;
}

// Opens a new record under the next identifier: a counter of 4 becomes 5 and the record is
// "ID_5ship_1" on ship 1. The identifier also becomes the ornament's tag, by which later moves and
// removals find the record.
void ShipBase::saveOrnPositionAndFileName(const std::string& shipKey, const eng::Vec2& position, Orn* orn) {
    saveShipOrnNum(shipKey, getShipOrnNum(shipKey) + 1);
    int id = getShipOrnNum(shipKey);
    std::string key = ornKey(id, shipKey);
    Orn::saveOrnID(key, id);
    orn->setTag(id);
    Orn::saveOrnFileName(key + kFileNameSuffix, orn->getSpriteFileName());
    orn->saveOrnPosition(key + kPointXSuffix, key + kPointYSuffix, position);
}

// Blanks the record but keeps the counter, so the other identifiers stay valid. Identifier -1, the
// empty file name and position (0, 0) each make loadAllOrn pass over it. A tag of -1 means there
// is no record to blank.
void ShipBase::removeOrnLogic(Orn* orn) {
    if (!orn || orn->getTag() == -1) return;
    std::string key = ornKey(orn->getTag(), shipKey(m_shipTag));
    Orn::saveOrnID(key, -1);
    Orn::saveOrnFileName(key + kFileNameSuffix, "");
    orn->saveOrnPosition(key + kPointXSuffix, key + kPointYSuffix, {0, 0});
}

// The record goes first, because it is found by the ornament's tag and the removal may free the
// ornament.
void ShipBase::removeOrnChild(Orn* orn) {
    if (!orn || orn->getParent() != m_ornamentSkeleton) return;
    removeOrnLogic(orn);
    orn->removeFromParentAndCleanup(true);
}

// ---- picking up and putting down
// ----------------------------------------------------------------------------------------------------------

bool ShipBase::onOrnItemTouchAble(eng::Node* node, TQTouchEvent*) {
    auto* orn = dynamic_cast<Orn*>(node);
    if (!orn) return false;
    // Ends a settling scale that may still run from the last release, which would otherwise work
    // against the pulse.
    orn->stopAllActions();
    orn->setUserTag(ShipMarks::kDragged);
    orn->setLocalZOrder(kHeldZ);
    // Starts from the saved scale, not the current one, so repeated grabs cannot make it grow. A
    // saved scale of 0.5 pulses between 0.5 and 0.55.
    float scale = orn->getSavedScale();
    orn->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(kPulseSeconds, scale * kPulseScale),
                              eng::ScaleTo::create(kPulseSeconds, scale))));
    playAniTong(ShipAnimations::kFlash, true, kFlashTrack);
    return true;
}

bool ShipBase::onOrnItemWillMoveTo(eng::Node*, TQTouchEvent*) {
    return true;
}

// Ends the pulse, which would repeat forever, and the flash, then decides by the release point:
// inside the ship's box the ornament stays and its record is updated, outside it fades out and is
// removed with its record.
void ShipBase::afterADDonOrnItemTouchEnded(eng::Node* ship, Orn* orn, TQTouchEvent* event) {
    orn->stopAllActions();
    if (m_ornamentSkeleton) m_ornamentSkeleton->stopAnimation(kFlashTrack);
    playAniTong(ShipAnimations::kNot, false, kFlashTrack);
    if (ornInShipSK(orn, event)) {
        shipOrnAdjustLogic(ship, orn);
        return;
    }
    // Not to be caught again while it fades: a grab would stop the removal and leave it half transparent.
    orn->setEnabled(false);
    orn->setMoveAble(false);
    // The removal drops the parent's reference, so this one keeps the ornament alive until the
    // callback is done.
    eng::RefPtr<Orn> keep(orn);
    orn->runAction(
        eng::Sequence::create(eng::FadeOut::create(kThrowSeconds), eng::CallFunc::create([this, keep] {
                                  keep->setUserTag(ShipMarks::kResting);
                                  keep->restoreSavedZOrder();
                                  removeOrnLogic(keep.get());
                                  keep->removeFromParentAndCleanup(true);
                              })));
}

// Saves the new place and then settles the ornament; the save reads the offset set here, so it
// must come after it.
void ShipBase::shipOrnAdjustLogic(eng::Node* ship, Orn* orn) {
    // The offset of this pose goes with the position of this pose.
    orn->m_boneOffset = ornamentBoneWorld();
    afterADDShipOrnAdjustLogic(ship, orn);
    adjustEnd(orn);
}

// Rewrites only the position under the existing identifier; the file name and counter are
// unchanged. An ornament tagged -1 has no record and is passed over.
void ShipBase::afterADDShipOrnAdjustLogic(eng::Node*, Orn* orn) {
    if (orn->getTag() == -1) return;
    std::string key = ornKey(orn->getTag(), shipKey(m_shipTag));
    orn->saveOrnPosition(key + kPointXSuffix, key + kPointYSuffix, orn->getPosition());
}

void ShipBase::adjustEnd(Orn* orn) {
    orn->runAction(eng::ScaleTo::create(kSettleSeconds, orn->getSavedScale()));
    orn->saveCurrentPosition();
    orn->m_boneOffset = ornamentBoneWorld();
    orn->setUserTag(ShipMarks::kResting);
    orn->restoreSavedZOrder();
}

// A release without a touch counts as outside the ship, so the ornament is thrown away.
bool ShipBase::ornInShipSK(Orn*, TQTouchEvent* event) {
    if (!event || !event->touch) return false;
    return ornInShipSK(event->touch->getLocation());
}

// Tests against the polygon of the box slot, worked out afresh on each call because it moves with
// the skeleton's pose. The point is brought into the skeleton's space first. A skeleton without
// that polygon contains no point.
bool ShipBase::ornInShipSK(const eng::Vec2& worldLocation) {
    if (!m_ornamentSkeleton) return false;
    eng::Vec2 local = m_ornamentSkeleton->convertToNodeSpace(worldLocation);
    skel::SkeletonBounds bounds;
    bounds.update(m_ornamentSkeleton->getSkeleton());
    const std::vector<float>* polygon =
        bounds.polygonForSlot(m_ornamentSkeleton->getSkeleton(), ShipBones::kBoxSlot);
    return polygon && skel::SkeletonBounds::polygonContainsPoint(*polygon, local.x, local.y);
}

// ---- the saved set
// ------------------------------------------------------------------------------------------------------------------

Orn* ShipBase::ornamentWithID(int id) const {
    if (!m_ornamentSkeleton) return nullptr;
    for (eng::Node* child : m_ornamentSkeleton->getChildren()) {
        if (auto* orn = dynamic_cast<Orn*>(child); orn && orn->getTag() == id) return orn;
    }
    return nullptr;
}

// Puts the saved ornaments of a ship aboard, fixed in place; loadAllOrnWithEnevt makes them
// draggable. Each record is judged on its own, so a bad one does not stop those after it.
void ShipBase::loadAllOrn(int shipTag) {
    if (!m_ornamentSkeleton) return;
    eng::UserDefaults& store = eng::UserDefaults::getInstance();
    std::string ship = shipKey(shipTag);
    int last = getShipOrnNum(ship);
    // A counter that is no number is told apart from a missing one by asking with a second
    // default; this way damage is logged and not taken for an empty ship. A counter of -1 is valid
    // and simply runs the loop zero times.
    bool readable = !store.hasKey(ship) || store.getIntegerForKey(ship, kNotANumber) != kNotANumber;
    if (!readable || last < -1 || last > kMostIdentifiers) {
        TQ_LOG("%s is damaged; no ornaments are read", ship.c_str());
        return;
    }
    for (int k = 0; k <= last; ++k) {
        std::string key = ornKey(k, ship);
        if (!store.hasKey(key)) {
            TQ_LOG("%s is missing; skipped", key.c_str());
            continue;
        }
        eng::Vec2 position = getOrnPosition(key + kPointXSuffix, key + kPointYSuffix);
        std::string file = getOrnFileName(key + kFileNameSuffix);
        int id = getOrnID(key);
        // These are the marks removeOrnLogic leaves, so such records are passed over without a log
        // line.
        if (file.empty() || position == eng::Vec2(0, 0) || id == -1) continue;
        // The identifier must match the record it is stored in. If record 5 held 7, the ornament
        // would be tagged 7 and later moves would overwrite record 7.
        if (!std::isfinite(position.x) || !std::isfinite(position.y) || id != k) {
            TQ_LOG("%s is damaged; skipped", key.c_str());
            continue;
        }
        if (ornamentWithID(id)) continue;  // already aboard from an earlier load this run
        Orn* orn = Orn::create(file);
        if (!orn) continue;
        orn->setPosition(position);
        // The offset comes from the record, as the position belongs to the pose it was saved in,
        // not to the present one.
        orn->readBondOffset(key + kPointXSuffix, key + kPointYSuffix);
        orn->setTag(id);
        orn->setEnabled(false, true);
        orn->setMoveAble(false);
        orn->saveCurrentPosition();
        // Added directly and not through addOrnChild, which would open a second record under a new
        // identifier.
        m_ornamentSkeleton->addChild(orn);
    }
}

// Makes the ornaments already aboard draggable and reads nothing from the store.
void ShipBase::loadAllOrnWithEnevt(int) {
    if (!m_ornamentSkeleton) return;
    for (eng::Node* child : m_ornamentSkeleton->getChildren()) {
        auto* orn = dynamic_cast<Orn*>(child);
        if (!orn) continue;
        installOrnHandlers(orn);
        orn->setEnabled(true, true);
        orn->setMoveAble(true);
    }
}

// Applies to every child with kit state. The first flag stays true either way; only the second and
// the movability follow `enabled`, and installed handlers are left in place.
void ShipBase::setSKChildEnabled(bool enabled) {
    if (!m_ornamentSkeleton) return;
    for (eng::Node* child : m_ornamentSkeleton->getChildren()) {
        TQBase* kit = TQBase::convertToTQBase(child);
        if (!kit) continue;
        kit->setEnabled(true, enabled);
        kit->noClickMoveEffect();
        kit->setMoveAble(enabled);
    }
}
