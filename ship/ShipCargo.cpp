// Cargo places and the friends and goods on them: the place records, boarding and leaving, and delivering an
// item by dragging it onto a house.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "platform/engine/actions/Actions.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"
#include "ship/ShipTypes.h"

namespace {

const TQSoundKey kWrongHouse{"Sea:voice06_no"};
constexpr const char* kHouseSigh = "aniSigh";
constexpr const char* kHouseHappy = "aniHappy";
constexpr const char* kHouseIdle = "aniIdle";
constexpr const char* kItemIdle = "aniIdle";
const TQSoundKey kGoodsVoiceBoy{"P002:voice02_boy"};
const TQSoundKey kGoodsVoiceGirl{"P002:voice02_girl"};
const TQSoundKey kFriendVoiceBoy{"P001:voice02_boy"};
const TQSoundKey kFriendVoiceGirl{"P001:voice02_girl"};
const TQSoundKey kDeliveredSound{"P001:sfx_02"};
// Z order of the dragged copy among the ship's own children.
constexpr int kCloneZ = 100;
constexpr int kInHouseZ = 10;
constexpr float kBackDelay = 0.1f;
constexpr float kBackSeconds = 0.3f;
constexpr float kJumpSeconds = 0.5f;
constexpr float kJumpHeight = 100;
constexpr float kHouseFigureTurn = 3;

// Kinds are small integers stored in the user data pointer itself, the way boardItem packs them;
// the value is never an address to follow. A null pointer reads as kind 0.
int kindOf(const eng::Node* node) {
    return int(intptr_t(node->getUserData()));
}

// A null node or one without kit state gives -1, which equals neither kFriend nor kGoods. The tag
// is a float, but 111114 and 111115 lie well below 16777216, up to which a float holds every whole
// number exactly, so comparing with == is sound.
float userTagOf(eng::Node* node) {
    TQBase* kit = node ? TQBase::convertToTQBase(node) : nullptr;
    return kit ? kit->getUserTag() : -1;
}

// The house's figure and the pet inside it (child 2 of child 1), which sighs and cheers.
TQSkeletonAnimation* houseFigurePet(eng::Node* house) {
    eng::Node* figure = house ? house->getChildByTag(ShipMarks::kFigureTag) : nullptr;
    return figure ? dynamic_cast<TQSkeletonAnimation*>(figure->getChildByTag(ShipMarks::kHouseFigurePet))
                  : nullptr;
}

// An item's width; a skeleton item has no content size, so its box stands in.
float itemWidth(eng::Node* item) {
    float width = item->getContentSize().width;
    return width > 0 ? width : item->getBoundingBox().size.width;
}

}  // namespace

// ---- places
// --------------------------------------------------------------------------------------------------------------

void ShipBase::initFreeBone() {
    // Builds the place records afresh from the skeleton; a cargo bone this ship's skeleton lacks
    // simply gets no place. Both lists point to the same records, so a change of `used` through
    // one shows in the other.
    m_allBones.clear();
    // This raw pointer refers to one of the records just dropped, so it is cleared along with
    // them.
    m_freeGoodsBone = nullptr;
    if (m_mainSkeleton) {
        for (const char* name : ShipBones::kCargo) {
            if (skel::Bone* bone = m_mainSkeleton->findBone(name))
                m_allBones.emplace_back(FreeBoneInfo::create(bone, name));
        }
    }
    m_freeBones.clear();
    for (const eng::RefPtr<FreeBoneInfo>& info : m_allBones) {
        if (info->used == 0) m_freeBones.push_back(info);
    }
}

// Gives the first place with `used` 0, in the order of ShipBones::kCargo, or null when the ship is
// full. Nothing is reserved: until boardItem marks the place, a second call returns the same one.
// The flag is tested again here because boarding does not take a place out of m_freeBones.
FreeBoneInfo* ShipBase::getFreeGoodsBone() {
    m_freeGoodsBone = nullptr;
    for (const eng::RefPtr<FreeBoneInfo>& info : m_freeBones) {
        if (info->used == 0) return m_freeGoodsBone = info.get();
    }
    return nullptr;
}

// Puts an item on a free place and writes the marks that the rest of the cargo code reads back
// from it. All checks come first, so a refusal returns false with the item still where it was.
bool ShipBase::boardItem(eng::Node* item, bool isFriend, int kind, FreeBoneInfo* place) {
    TQBase* kit = item ? TQBase::convertToTQBase(item) : nullptr;
    if (!kit || !place || place->used != 0 || !m_mainSkeleton) return false;
    // Detaching gives up the old parent's reference, so this one keeps the item alive until the
    // skeleton holds it.
    eng::RefPtr<eng::Node> keep(item);
    item->removeFromParentAndCleanup(false);
    kit->setUserTag(isFriend ? ShipMarks::kFriend : ShipMarks::kGoods);
    item->setUserData(reinterpret_cast<void*>(intptr_t(kind)));
    // The bone name is the only link from the item back to its place; clearFreeBone searches by
    // it.
    kit->setUserString(place->boneName);
    item->setTag(ShipMarks::kResting);
    item->setAnchorPoint({0.5f, isFriend ? ShipMarks::kFriendAnchorY : ShipMarks::kGoodsAnchorY});
    // Where the place is now, less the hull's rock, which the per-frame pass adds back.
    const skel::Bone* bone = place->bone;
    // With the bone at (100, 50) and a hull offset of (0, 4), the item is put at (100, 46), and
    // adding the offset back brings it onto the bone.
    item->setPosition(eng::Vec2(bone->worldX, bone->worldY) - hullOffset());
    // sendBack returns a refused item to this saved position.
    kit->saveCurrentPosition();
    m_mainSkeleton->addChild(item, m_shipTag == 2 ? -1 : 1);
    place->used = 1;
    m_boneSprites.emplace_back(item);
    GameManager* game = GameManager::getInstance();
    (isFriend ? game->m_friendAboard : game->m_goodsAboard) = true;
    return true;
}

// Takes an item off the cargo list and frees its place. The list may hold the last reference, so a
// caller that goes on using the item must hold its own, as landInHouse does.
void ShipBase::clearFreeBone(eng::Node* item) {
    if (m_boneSprites.empty() || !item) return;
    TQBase* kit = TQBase::convertToTQBase(item);
    std::string name = kit ? kit->getUserString() : std::string();
    for (const eng::RefPtr<FreeBoneInfo>& info : m_freeBones) {
        if (info->boneName == name) info->used = 0;
    }
    std::erase_if(m_boneSprites, [item](const eng::RefPtr<eng::Node>& aboard) { return aboard == item; });
    // With others still aboard, the game flags stay as they are and execute settles them by sort.
    // Once the last item is gone, both flags drop and the places are built anew.
    if (!m_boneSprites.empty()) return;
    GameManager* game = GameManager::getInstance();
    game->m_friendAboard = game->m_goodsAboard = false;
    initFreeBone();
}

// Frees the places and lowers the flags but leaves the items themselves alone;
// removeAllSpriteWithBone does the reverse, so emptying the ship completely takes both.
void ShipBase::resetAllBone() {
    GameManager* game = GameManager::getInstance();
    game->m_friendAboard = game->m_goodsAboard = false;
    for (const eng::RefPtr<FreeBoneInfo>& info : m_allBones)
        info->used = 0;
}

void ShipBase::removeAllSpriteWithBone() {
    std::vector<eng::RefPtr<eng::Node>> items;
    // Swapping empties the member list before any item is removed, so code run by a removal sees
    // no cargo and cannot disturb this loop.
    items.swap(m_boneSprites);
    for (const eng::RefPtr<eng::Node>& item : items)
        item->removeFromParentAndCleanup(true);
}

// Judged by the items on the list, not by the game flag, which lets execute use it to correct that
// flag.
bool ShipBase::isHaveMan() const {
    return std::any_of(m_boneSprites.begin(), m_boneSprites.end(), [](const eng::RefPtr<eng::Node>& item) {
        return userTagOf(item.get()) == ShipMarks::kFriend;
    });
}

bool ShipBase::isHaveGoods() const {
    return std::any_of(m_boneSprites.begin(), m_boneSprites.end(), [](const eng::RefPtr<eng::Node>& item) {
        return userTagOf(item.get()) == ShipMarks::kGoods;
    });
}

// ---- dragging to a house
// ----------------------------------------------------------------------------------------------------------

void ShipBase::enableAllBoneSpriteEvent(bool enabled) {
    for (const eng::RefPtr<eng::Node>& item : m_boneSprites) {
        TQBase* kit = TQBase::convertToTQBase(item.get());
        if (!kit) continue;
        if (enabled) {
            // The handler setters switch movability on themselves, so the flags come last.
            kit->setOnTouchAble(
                [this](eng::Node* node, TQTouchEvent* event) { return boneSpriteTouchAble(node, event); });
            kit->setOnWillMoveTo(
                [this](eng::Node* node, TQTouchEvent* event) { return boneSpriteWillMove(node, event); });
            kit->setOnTouchEnded(
                [this](eng::Node* node, TQTouchEvent* event) { boneSpriteTouchEnd(node, event); });
        }
        kit->setEnabled(enabled, enabled);
        kit->setMoveAble(enabled);
        kit->noClickMoveEffect();
    }
}

// Starts a drag. The real item becomes invisible but is still what moves, while a copy high on the
// ship follows it and is what the player sees. The copy is kept in the item's user reference until
// restoreItem or landInHouse removes it.
bool ShipBase::boneSpriteTouchAble(eng::Node* item, TQTouchEvent*) {
    TQBase* kit = TQBase::convertToTQBase(item);
    if (!kit) return false;
    item->setTag(ShipMarks::kDragged);
    eng::Node* clone = kit->cloneToNode(this, kCloneZ, false, true);
    if (TQBase* cloneKit = clone ? TQBase::convertToTQBase(clone) : nullptr) {
        cloneKit->followNode(item, {0, 0}, true, true);
    }
    kit->setUserRef(clone);
    item->setVisible(false);
    return true;
}

bool ShipBase::boneSpriteWillMove(eng::Node*, TQTouchEvent*) {
    return true;
}

// Undoes what boneSpriteTouchAble did and lifts the lock set by sendBack, so the item can be
// dragged again.
void ShipBase::restoreItem(eng::Node* item) {
    TQBase* kit = TQBase::convertToTQBase(item);
    item->setTag(ShipMarks::kResting);
    if (kit) {
        if (auto* clone = dynamic_cast<eng::Node*>(kit->getUserRef()))
            clone->removeFromParentAndCleanup(true);
        kit->setUserRef(nullptr);
    }
    item->setVisible(true);
    if (kit) {
        kit->setEnabled(true, true);
        kit->setMoveAble(true);
    }
}

// Returns an item to its place: 0.1 s wait, 0.3 s move, then restoreItem, with the sound before or
// after the move. The sound is held by pointer until it plays, so it must outlive the call;
// callers pass the constants of this file or null.
void ShipBase::sendBack(eng::Node* item, const TQSoundKey* sound, bool soundFirst) {
    TQBase* kit = TQBase::convertToTQBase(item);
    if (!kit) return;
    // Locked until restoreItem, so the item cannot be caught on its way back.
    kit->setEnabled(false);
    auto playSound = [sound] {
        if (sound) Common::sound.play(*sound);
    };
    eng::RefPtr<eng::Node> keep(item);
    std::vector<eng::FiniteTimeAction*> steps{eng::DelayTime::create(kBackDelay)};
    if (soundFirst) steps.push_back(eng::CallFunc::create(playSound));
    steps.push_back(eng::MoveTo::create(kBackSeconds, kit->getSavedPosition()));
    if (!soundFirst) steps.push_back(eng::CallFunc::create(playSound));
    steps.push_back(eng::CallFunc::create([this, keep] { restoreItem(keep.get()); }));
    item->runAction(eng::Sequence::create(steps));
}

// Plays one animation and goes back to the idle loop after 3 seconds. With `loopFirst` the first
// one repeats for that time, as the sigh does; the cheer plays once.
void ShipBase::playHouseFigure(eng::Node* house, const char* first, bool loopFirst) {
    TQSkeletonAnimation* figure = houseFigurePet(house);
    if (!figure) return;
    figure->playAnimation(first, loopFirst, 0);
    eng::RefPtr<TQSkeletonAnimation> keep(figure);
    figure->runAction(
        eng::Sequence::create(eng::DelayTime::create(kHouseFigureTurn),
                              eng::CallFunc::create([keep] { keep->playAnimation(kHouseIdle, true, 0); })));
}

// Decides what a release means. Without a house the item goes back silently; the wrong sort for
// the house is refused with the voice first; the right sort is delivered only if it lies in the
// house's box and its kind matches.
void ShipBase::boneSpriteTouchEnd(eng::Node* item, TQTouchEvent*) {
    TQBase* kit = TQBase::convertToTQBase(item);
    if (!kit) return;
    eng::Node* house = m_trigger;
    if (!house || !m_mainSkeleton) {
        // Dragging is only offered while a house is near; a release after it left changes nothing.
        sendBack(item, nullptr, false);
        return;
    }
    float kind = kit->getUserTag();
    if (house->getTag() == ShipMarks::kFriendHouse && kind != ShipMarks::kFriend) {
        sendBack(item, &kWrongHouse, true);
        return;
    }
    if (house->getTag() == ShipMarks::kGoodsHouse && kind != ShipMarks::kGoods) {
        sendBack(item, &kWrongHouse, true);
        playHouseFigure(house, kHouseSigh, true);
        return;
    }
    // The item's position is in the skeleton's space and the house's box in that of the house's
    // parent, so the point goes through world space to be comparable.
    eng::Vec2 drop = m_mainSkeleton->convertToWorldSpace(item->getPosition());
    if (house->getParent()) drop = house->getParent()->convertToNodeSpace(drop);
    // The user tag of the house's figure names the kind the house waits for.
    float wanted = userTagOf(house->getChildByTag(ShipMarks::kFigureTag));
    if (house->getBoundingBox().containsPoint(drop) && float(kindOf(item)) == wanted) {
        deliver(item, house);
        return;
    }
    // The voice depends on the kind alone. A friend of kind 3 released at a house waiting for 5
    // goes back and then gets the voice, even if dropped beside the house; one of kind 5 that
    // missed the box goes back in silence.
    sendBack(item, float(kindOf(item)) != wanted ? &kWrongHouse : nullptr, false);
}

// Locks the item, picks a landing spot and lets it jump there; landInHouse does the rest when the
// jump ends. The house's user data counts the items it has received.
void ShipBase::deliver(eng::Node* item, eng::Node* house) {
    TQBase* kit = TQBase::convertToTQBase(item);
    kit->setEnabled(false);
    kit->setMoveAble(false);
    int count = int(intptr_t(house->getUserData()));
    // A picture narrower than two points leaves no room to scatter; it lands at the first spot.
    int spread = int(itemWidth(item) * 0.5f);
    // The test also keeps the remainder from dividing by zero.
    long scatter = spread > 0 ? lrand48() % spread : 0;
    eng::Size size = house->getContentSize();
    // For a house of 200 by 150 holding 2 items, a scatter of 10 gives x = 50 + 10 * 2 = 70 and y
    // = 50. The first item has count 0, so it lands at a quarter of the width whatever the
    // scatter.
    eng::Vec2 landing(size.width * 0.25f + float(scatter) * float(count), size.height / 3);
    // The spot is in the house's space, but during the jump the item is still a child of the
    // skeleton, so the target is converted.
    eng::Vec2 target = m_mainSkeleton->convertToNodeSpace(house->convertToWorldSpace(landing));
    eng::RefPtr<eng::Node> keepItem(item);
    eng::RefPtr<eng::Node> keepHouse(house);
    item->runAction(eng::Sequence::create(eng::JumpTo::create(kJumpSeconds, target, kJumpHeight, 1),
                                          eng::CallFunc::create([this, keepItem, keepHouse, landing, count] {
                                              landInHouse(keepItem.get(), keepHouse.get(), landing, count);
                                          })));
}

// Moves the item from the ship into the house. The order matters: aboutMusic finds the house as
// the item's parent, and execute looks for cargo on the list, so the item must have changed
// parents and left the list before they run.
void ShipBase::landInHouse(eng::Node* item, eng::Node* house, eng::Vec2 landing, int count) {
    TQBase* kit = TQBase::convertToTQBase(item);
    eng::RefPtr<eng::Node> keep(item);
    item->removeFromParentAndCleanup(false);
    house->addChild(item, kInHouseZ);
    item->setAnchorPoint({0.5f, 0.5f});
    item->setPosition(landing);
    item->setTag(ShipMarks::kDelivered);
    house->setUserData(reinterpret_cast<void*>(intptr_t(count + 1)));
    if (auto* figure = dynamic_cast<TQSkeletonAnimation*>(item->getChildByTag(ShipMarks::kFigureTag))) {
        figure->playAnimation(kItemIdle, true, 0);
    }
    clearFreeBone(item);
    aboutMusic(this, item);
    execute();
    if (auto* clone = dynamic_cast<eng::Node*>(kit->getUserRef())) clone->removeFromParentAndCleanup(true);
    kit->setUserRef(nullptr);
    item->setVisible(true);
}

// Goods make the house's figure cheer and then speak; friends only speak. The delivery sound
// follows for both.
void ShipBase::aboutMusic(eng::Node*, eng::Node* item) {
    TQBase* kit = TQBase::convertToTQBase(item);
    if (!kit) return;
    int kind = kindOf(item);
    if (kit->getUserTag() == ShipMarks::kGoods) {
        // The house the goods landed in is their parent now.
        playHouseFigure(item->getParent(), kHouseHappy, false);
        Common::sound.play(isBoyPet(kind) ? kGoodsVoiceBoy : kGoodsVoiceGirl);
    } else if (kit->getUserTag() == ShipMarks::kFriend) {
        Common::sound.play(isBoyPet(kind) ? kFriendVoiceBoy : kFriendVoiceGirl);
    }
    Common::sound.play(kDeliveredSound);
}

// Only lowers the flags; boardItem raises them. The callback comes last, so it sees flags that
// match the cargo, and it runs whether or not a flag changed.
void ShipBase::execute() {
    GameManager* game = GameManager::getInstance();
    if (!isHaveMan()) game->m_friendAboard = false;
    if (!isHaveGoods()) game->m_goodsAboard = false;
    if (m_callBack) m_callBack();
}
