// The ship the player sails: a frame sprite carrying three skeleton layers (the hull with its cargo and pet
// bones, the ornament layer, the top layer), the pet figure on deck, up to five friends and goods on cargo
// places, and the player's ornaments.
//
// Each ship type exists once per process and outlives the scenes that show it. A scene adds the ship to its
// own tree; when that scene is replaced, the engine's cleanup reaches the ship as one of its descendants and
// stops every action and schedule the ship and its layers run (the skeletons' own updates included). Nothing
// of the old scene keeps running on the ship after that: the ShipManager re-arms the ship (rearm) for the
// scene that asks next. Being cleaned up, the ship also detaches itself from the scene (detachFromScene,
// which the ocean calls when it is left): it forgets the house and the delivery callback, so no pointer into
// a scene that is gone survives it, puts an item that was held, going back or jumping into a house back on
// its place, and makes the cargo undraggable until the next house.
//
// Items aboard follow the hull: every frame each resting item is put at its saved position moved by the
// world offset of the main skeleton's bones "root" and "bone"; an item held by the finger (node tag
// ShipMarks::kDragged) is left alone. Only the ship's own items move this way, never other children of the
// main skeleton that a mini-game places itself.
//
// Delivery: an item dragged onto the current house is judged on release. A wrong house kind bounces it
// (sound first, then back in 0.3 s); a miss or a wrong wanted kind sends it back (back in 0.3 s, then the
// sound when the kinds differ); a hit jumps it into the house in 0.5 s, where it stays. A release while no
// house is set sends the item back silently.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "kit/TQHandles.h"
#include "kit/TQSprite.h"
#include "platform/engine/base/Ref.h"
#include "ship/FreeBoneInfo.h"

class Orn;
class TQSkeletonAnimation;

class ShipBase : public TQSprite {
public:
    static const TQFile kFrame;

    // The ship of a type (1 to 8), made on first request and kept for the process; null outside 1 to 8.
    static ShipBase* sharedShip(int shipTag);
    // Releases every ship, so the next request builds a fresh one; tests call it between cases.
    static void resetForTests();

    int getShipTag() const { return m_shipTag; }

    bool init() override;
    // The three layers of the type, each at (width / k, 0).
    void initSkeletonAni();
    void initSkeletonAnimation(const std::string& json, const std::string& atlas);
    void initSkeletonAnimation1(const std::string& json, const std::string& atlas);
    void initSkeletonAnimation2(const std::string& json, const std::string& atlas);
    void playAniTong(const std::string& name, bool loop, int track);

    // ---- scenes coming and going ----
    // Starts again what a scene's cleanup stopped: the skeletons' updates (the layers, the pet and the
    // figures of items aboard). The per-frame cargo pass and the pet turns are armed by their own switches.
    void rearm();
    // What a scene that set a house or a callback undoes when it is left.
    void detachFromScene();
    void cleanup() override;

    // ---- pet ----
    void addPetSK();
    void removePetSK();
    void setVisiblePet(bool visible);
    bool isVisiblePet() const;
    TQSkeletonAnimation* getPetAni() const { return m_petAni; }
    void beginPlayPetAni();
    void stopPlayPetAni();
    void playPetAni(float dt);
    void playFAni();
    // The figures of the friends aboard, in boarding order (a friend without a figure is left out).
    std::vector<TQSkeletonAnimation*> friendFigures() const;
    static bool isBoyPet(int tag);
    // The turns counted since the pet last said its happy line, shared by every ship.
    static int petTurnsSinceHappyLine();
    static void resetPetTurns();

    // ---- cargo ----
    void initFreeBone();
    FreeBoneInfo* getFreeGoodsBone();
    int getAllBoneSize() const { return int(m_allBones.size()); }
    int getFreeBoneSize() const { return int(m_freeBones.size()); }
    // Puts an item on a place with the marks the ocean and the mini-games test: kind and pet tag or goods
    // number, the place's name, at rest, the anchor of its kind, in the main skeleton where the place is now.
    // Sets the place used and the matching aboard flag. False (nothing changed) without a free place.
    bool boardItem(eng::Node* item, bool isFriend, int kind, FreeBoneInfo* place);
    void clearFreeBone(eng::Node* item);
    void resetAllBone();
    void removeAllSpriteWithBone();
    bool isHaveMan() const;
    bool isHaveGoods() const;
    void enableAllBoneSpriteEvent(bool enabled);
    bool boneSpriteTouchAble(eng::Node* item, TQTouchEvent* event);
    bool boneSpriteWillMove(eng::Node* item, TQTouchEvent* event);
    void boneSpriteTouchEnd(eng::Node* item, TQTouchEvent* event);
    void aboutMusic(eng::Node* ship, eng::Node* item);
    void setTrigger(eng::Node* house) { m_trigger = house; }
    eng::Node* getTrigger() const { return m_trigger; }
    void setCallBack(std::function<void()> callBack) { m_callBack = std::move(callBack); }
    void execute();

    // ---- following the hull ----
    void enableUpdateSlotBox(bool enabled);
    bool isUpdateSlotBoxEnabled() const;
    void updateSlotBoxPoint(float dt);
    void updateSlotBox1Point(float dt);

    // ---- ornaments ----
    bool addOrnChild(Orn* orn);
    void removeOrnChild(Orn* orn);
    void removeOrnLogic(Orn* orn);
    void loadAllOrn(int shipTag);
    void loadAllOrnWithEnevt(int shipTag);
    void setSKChildEnabled(bool enabled);
    static int getShipOrnNum(const std::string& key);
    static void saveShipOrnNum(const std::string& key, int number);
    static eng::Vec2 getOrnPosition(const std::string& xKey, const std::string& yKey);
    static std::string getOrnFileName(const std::string& key);
    static int getOrnID(const std::string& key);
    void saveOrnPositionAndFileName(const std::string& shipKey, const eng::Vec2& position, Orn* orn);
    void adjustEnd(Orn* orn);
    void shipOrnAdjustLogic(eng::Node* ship, Orn* orn);
    void afterADDShipOrnAdjustLogic(eng::Node* ship, Orn* orn);
    bool onOrnItemTouchAble(eng::Node* node, TQTouchEvent* event);
    bool onOrnItemWillMoveTo(eng::Node* node, TQTouchEvent* event);
    void afterADDonOrnItemTouchEnded(eng::Node* ship, Orn* orn, TQTouchEvent* event);
    bool ornInShipSK(Orn* orn, TQTouchEvent* event);
    bool ornInShipSK(const eng::Vec2& worldLocation);
    // The text "ship_%d" and "ID_%d" + "ship_%d" the saved record is kept under.
    static std::string shipKey(int shipTag);
    static std::string ornKey(int id, const std::string& shipKey);

    // Reached directly by the mini-games.
    std::vector<eng::RefPtr<FreeBoneInfo>> m_allBones;
    std::vector<eng::RefPtr<FreeBoneInfo>> m_freeBones;
    eng::Node* m_trigger = nullptr;  // not owned
    FreeBoneInfo* m_freeGoodsBone = nullptr;
    TQSkeletonAnimation* m_mainSkeleton = nullptr;
    TQSkeletonAnimation* m_ornamentSkeleton = nullptr;
    TQSkeletonAnimation* m_topSkeleton = nullptr;
    TQSkeletonAnimation* m_petAni = nullptr;
    std::vector<eng::RefPtr<eng::Node>> m_boneSprites;
    std::function<void()> m_callBack;

private:
    explicit ShipBase(int shipTag);

    TQSkeletonAnimation* addLayer(const std::string& json, const std::string& atlas, const char* animation,
                                  int z);
    void installOrnHandlers(Orn* orn);
    // The ornament already on the layer under this identifier, or null.
    Orn* ornamentWithID(int id) const;
    // The sum of the raw world positions of the main skeleton's bones "root" and "bone".
    eng::Vec2 hullOffset();
    eng::Vec2 ornamentBoneWorld();
    // Bounce and go-back share the tail: back to the saved position in 0.3 s, then restore; `sound` plays
    // before the move (bounce) or after it (go-back), or not at all when null.
    void sendBack(eng::Node* item, const TQSoundKey* sound, bool soundFirst);
    void restoreItem(eng::Node* item);
    void deliver(eng::Node* item, eng::Node* house);
    void landInHouse(eng::Node* item, eng::Node* house, eng::Vec2 landing, int count);
    static void playHouseFigure(eng::Node* house, const char* first, bool loopFirst);

    int m_shipTag;
};
