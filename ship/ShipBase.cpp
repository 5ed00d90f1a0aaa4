// The ship: the per-type singletons, the three skeleton layers, re-arming after a scene's cleanup, and
// following the rocking hull.
#include "ship/ShipBase.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/ResetRegistry.h"
#include "ship/Orn.h"
#include "ship/ShipMarks.h"
#include "ship/ShipTypes.h"

namespace {

// Builds each ship from a frame and three skeleton layers, shares it between scenes and keeps its
// load moving with the hull. sharedShip runs init before initSkeletonAni, because the layers are
// placed by the frame's width. When a scene goes, cleanup calls detachFromScene to drop the
// scene's hooks, and rearm later restarts the skeletons. While enableUpdateSlotBox is on,
// updateSlotBoxPoint places cargo and then ornaments anew from their saved positions.
constexpr const char* kHullUpdateKey = "updateSlotBoxPoint";
// Ornaments are drawn over the hull, and the top layer over both.
constexpr int kMainZ = 0;
constexpr int kOrnamentZ = 5;
constexpr int kTopZ = 6;

ShipBase* gShips[ShipMarks::kShipCount] = {};
const eng::ResetHook kResetShips("shared ships", eng::ResetStage::Game, ShipBase::resetForTests);

}  // namespace

const TQFile ShipBase::kFrame{"game/ship/ship_rect.png", TQAssetKind::Image};

ShipBase::ShipBase(int shipTag) : m_shipTag(shipTag) {
    srand48(long(eng::Clock::seconds()));
}

ShipBase* ShipBase::sharedShip(int shipTag) {
    if (shipTag < 1 || shipTag > ShipMarks::kShipCount) {
        TQ_LOG("no ship type %d", shipTag);
        return nullptr;
    }
    // Refers to the table slot itself, so the assignment below fills it. The ship is not
    // autoreleased: the table keeps the reference that came with new until resetForTests releases
    // it.
    ShipBase*& ship = gShips[shipTag - 1];
    if (!ship) {
        ship = new ShipBase(shipTag);
        if (!ship->init()) {
            TQ_LOG("ship %d has no frame %s; it shows none", shipTag, kFrame.path());
        }
        ship->initSkeletonAni();
    }
    return ship;
}

void ShipBase::resetForTests() {
    for (ShipBase*& ship : gShips) {
        if (!ship) continue;
        // Leaving the parent comes first, so the cleanup runs on a ship that is still alive;
        // release then gives up the table's own reference.
        ship->removeFromParentAndCleanup(true);
        ship->release();
        ship = nullptr;
    }
    resetPetTurns();
}

bool ShipBase::init() {
    // Without the frame the ship still works, only with no extent of its own.
    bool framed = initWithFile(kFrame.path());
    if (!framed) eng::Sprite::init();
    noClickMoveEffect();
    return framed;
}

void ShipBase::initSkeletonAni() {
    initSkeletonAnimation(shipLayerFiles(m_shipTag, 0).json, shipLayerFiles(m_shipTag, 0).atlas);
    initSkeletonAnimation1(shipLayerFiles(m_shipTag, 1).json, shipLayerFiles(m_shipTag, 1).atlas);
    initSkeletonAnimation2(shipLayerFiles(m_shipTag, 2).json, shipLayerFiles(m_shipTag, 2).atlas);
    // With a frame 600 wide and a divisor of 2, the layers stand at x 300.
    eng::Vec2 place(getContentSize().width / shipLayerDivisor(m_shipTag), 0);
    for (TQSkeletonAnimation* layer : {m_mainSkeleton, m_ornamentSkeleton, m_topSkeleton}) {
        if (layer) layer->setPosition(place);
    }
}

// A missing skeleton gives null and the ship goes without that layer, so users of the layer
// pointers test them first. A missing animation is only logged and the layer is still added.
TQSkeletonAnimation* ShipBase::addLayer(const std::string& json, const std::string& atlas,
                                        const char* animation, int z) {
    TQSkeletonAnimation* layer = TQSkeletonAnimation::createWithFile(json, atlas, 1);
    if (!layer) {
        TQ_LOG("ship %d: no skeleton %s", m_shipTag, json.c_str());
        return nullptr;
    }
    layer->setSlotsToSetupPose();
    if (!layer->playAnimation(animation, true, 0)) TQ_LOG("%s has no animation %s", json.c_str(), animation);
    layer->setVisible(true);
    addChild(layer, z);
    return layer;
}

void ShipBase::initSkeletonAnimation(const std::string& json, const std::string& atlas) {
    m_mainSkeleton = addLayer(json, atlas, ShipAnimations::kIdle, kMainZ);
    // The cargo places are bones of the main skeleton, so m_mainSkeleton has to be set before they
    // are collected.
    initFreeBone();
}

void ShipBase::initSkeletonAnimation1(const std::string& json, const std::string& atlas) {
    m_ornamentSkeleton = addLayer(json, atlas, ShipAnimations::kIdle, kOrnamentZ);
}

void ShipBase::initSkeletonAnimation2(const std::string& json, const std::string& atlas) {
    m_topSkeleton = addLayer(json, atlas, ShipAnimations::kTop, kTopZ);
}

void ShipBase::playAniTong(const std::string& name, bool loop, int track) {
    for (TQSkeletonAnimation* layer : {m_mainSkeleton, m_ornamentSkeleton, m_topSkeleton}) {
        if (layer && !layer->playAnimation(name, loop, track)) {
            TQ_LOG("%s has no animation %s", layer->getSkeletonDataFile().c_str(), name.c_str());
        }
    }
}

// ---- scenes coming and going
// ------------------------------------------------------------------------------------------------------

namespace {

// Goes through the whole tree, because the figures of the pet and the friends sit below the ship
// as well as the layers.
void rescheduleSkeletons(eng::Node* node) {
    if (auto* skeleton = dynamic_cast<TQSkeletonAnimation*>(node)) skeleton->scheduleUpdate();
    for (eng::Node* child : node->getChildren())
        rescheduleSkeletons(child);
}

}  // namespace

void ShipBase::rearm() {
    rescheduleSkeletons(this);
}

// Loops over a copy of the item list, so a change to m_boneSprites during a restore cannot upset
// the loop, and the copy keeps the items alive. Actions are stopped before the position is set, or
// a running move would pull the item away again.
void ShipBase::detachFromScene() {
    m_trigger = nullptr;
    m_callBack = nullptr;
    // An item caught between the finger and a house goes back to its place, so it is not left hidden with its
    // clone in a scene that is gone.
    for (const eng::RefPtr<eng::Node>& item : std::vector<eng::RefPtr<eng::Node>>(m_boneSprites)) {
        if (item->getTag() != ShipMarks::kDragged) continue;
        item->stopAllActions();
        if (TQBase* kit = TQBase::convertToTQBase(item.get())) item->setPosition(kit->getSavedPosition());
        restoreItem(item.get());
    }
    enableAllBoneSpriteEvent(false);
}

void ShipBase::cleanup() {
    // The scene that set the house and the callback is going away with this cleanup, and with it any jump or
    // return an item was in the middle of.
    detachFromScene();
    TQSprite::cleanup();
}

// ---- following the hull
// -----------------------------------------------------------------------------------------------------------

void ShipBase::enableUpdateSlotBox(bool enabled) {
    if (enabled) {
        schedule([this](float dt) { updateSlotBoxPoint(dt); }, 0, kHullUpdateKey);
    } else {
        unschedule(kHullUpdateKey);
    }
}

bool ShipBase::isUpdateSlotBoxEnabled() const {
    return isScheduled(kHullUpdateKey);
}

// A missing bone adds nothing. With "root" at (0, 4) and "bone" at (10, 6) the result is (10, 10).
eng::Vec2 ShipBase::hullOffset() {
    if (!m_mainSkeleton) return {};
    eng::Vec2 offset;
    for (const char* name : {ShipBones::kRoot, ShipBones::kHull}) {
        if (const skel::Bone* bone = m_mainSkeleton->findBone(name))
            offset += eng::Vec2(bone->worldX, bone->worldY);
    }
    return offset;
}

// Starts from the saved position each time, so the offset does not add up over the frames. The
// offset is added in world space: under an unscaled parent at (100, 50), a saved (20, 30) becomes
// world (120, 80), an offset of (10, 10) makes it (130, 90), and the item lands at (30, 40). The
// ornament pass runs even without a main skeleton.
void ShipBase::updateSlotBoxPoint(float dt) {
    if (m_mainSkeleton) {
        m_mainSkeleton->setVisible(true);
        eng::Vec2 offset = hullOffset();
        for (const eng::RefPtr<eng::Node>& item : m_boneSprites) {
            eng::Node* parent = item->getParent();
            TQBase* kit = TQBase::convertToTQBase(item.get());
            if (!parent || !kit || item->getTag() == ShipMarks::kDragged) continue;
            eng::Vec2 world = parent->convertToWorldSpace(kit->getSavedPosition()) + offset;
            item->setPosition(parent->convertToNodeSpace(world));
        }
    }
    updateSlotBox1Point(dt);
}

eng::Vec2 ShipBase::ornamentBoneWorld() {
    if (!m_ornamentSkeleton) return {};
    const skel::Bone* bone = m_ornamentSkeleton->findBone(ShipBones::kHull);
    return bone ? eng::Vec2(bone->worldX, bone->worldY) : eng::Vec2();
}

// Adds only the bone's movement since the ornament was put down: saved at (50, 80) with the bone
// at (10, 20), it is drawn at (50, 86) once the bone is at (10, 26). The held mark is read from
// the user tag here, because an ornament's node tag is its identifier.
void ShipBase::updateSlotBox1Point(float) {
    if (!m_ornamentSkeleton) return;
    m_ornamentSkeleton->setVisible(true);
    eng::Vec2 bone = ornamentBoneWorld();
    for (eng::Node* child : m_ornamentSkeleton->getChildren()) {
        auto* orn = dynamic_cast<Orn*>(child);
        if (!orn || orn->getUserTag() == ShipMarks::kDragged) continue;
        orn->setPosition(orn->getSavedPosition() + (bone - orn->m_boneOffset));
    }
}
