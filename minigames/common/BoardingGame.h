// The scene both boarding games are: one item (a friend, or goods) stands by a house with a bubble over the
// house that shows it, a hint hand shows the drag, and dropped on the ship the item jumps onto the first free
// cargo place and stays aboard the shared ship. A full ship shows its overload and sends the item back. The
// horn at the top right, tapped or pulled, ends the scene: back to the ocean, with no heart.
//
// The games differ only in their item: its sounds, its bubble, how it goes aboard, and what it does while it
// waits. Each game fills those in; the rest is here once.
//
// The back key is held off while the ship is overloaded and once the horn blows; an item left hanging on the
// ship when the scene goes anyway is taken off it. The sea sound is one looping instance, started again every
// 10 s.
#pragma once

#include "app/PBase.h"
#include "kit/TQHandles.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/ShipBoarding.h"

class FreeBoneInfo;
class ShipBase;
class TQSkeletonAnimation;
class TQSprite;

class BoardingGame : public PBase {
public:
    static constexpr float kWaveSoundInterval = 10;
    static constexpr float kBoardingJump = 0.5f;
    static constexpr float kBounce = 0.3f;
    static constexpr int kBubbleTag = 3;

    // What sets one boarding game apart from the other.
    struct Item {
        const char* owner;          // the scene's name in log lines
        int shipZOrder;             // of the ship in the layout
        const TQSoundKey& touched;  // the item is touched
        const TQSoundKey& boarded;  // the item has boarded
        float bubbleStartHeight;    // where the bubble rises from, as a part of the house's height
        _shipFull::Style overload;  // how the item hangs on an overloaded ship
    };

    explicit BoardingGame(const Item& item);

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    void initShip();
    void initWhistle();
    // The hint hand runs once from where the item stands to the ship and fades.
    void initHand(TQSprite* hand);
    // The bubble with the item's picture rises over the house.
    void initHint(TQSprite* house, const TQFile& picture);
    void showFingerTip();
    void showShipFull();
    void petPlayNormalAni(bool normal);
    void friendsBackCallBack();

    ShipBase* getShip() const { return m_ship; }
    TQSprite* getItem() const { return m_item; }
    TQSkeletonAnimation* getHorn() const { return m_horn; }
    TQSprite* getBubble() const { return m_bubble; }
    bool isShipFullRunning() const { return m_shipFull.isRunning(); }

protected:
    // Lets the player drag the item; its free cargo place is asked now.
    void makeDraggable();
    // The item goes aboard at `place`; false when the ship refused it.
    virtual bool takeAboard(TQSprite* item, FreeBoneInfo* place) = 0;
    // The item stands where it stood again after the ship was full.
    virtual void onBackFromFullShip() {}
    // The item bounced back from a drop beside a full ship.
    virtual void onBouncedBesideFullShip() {}

    // The layout's sprite of the item, set by the game before it calls makeDraggable or initHand.
    TQSprite* m_item = nullptr;
    ShipBase* m_ship = nullptr;

private:
    bool onItemTouchAble();
    void onItemTouend();
    void bounce();
    void board();
    void onHornBlow();
    void forgetShip();

    const Item& m_kind;
    TQSprite* m_hand = nullptr;
    FreeBoneInfo* m_freeBone = nullptr;
    TQSkeletonAnimation* m_horn = nullptr;
    TQSprite* m_bubble = nullptr;
    MiniGame::RepeatedLoop m_waves{MiniGameFiles::kOceanWaves, kWaveSoundInterval};
    MiniGame::SequenceGuard m_leaving;
    MiniGame::SequenceGuard m_overloaded;
    _shipFull m_shipFull;
};
