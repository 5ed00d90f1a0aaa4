// Taking a friend aboard: the friend the ocean chose stands by its house; dragged onto the ship it jumps onto
// the first free cargo place and stays aboard the shared ship. A full ship shows its overload and the friend
// jumps back. The horn at the top right, tapped or pulled, ends the scene: back to the ocean, with no heart.
//
// A friend kind outside the six pets means no friend: only the horn and the back button lead on. The back key
// is held off while the ship is overloaded and once the horn blows; a friend left hanging on the ship when
// the scene goes anyway is taken off it. The sea sound is one looping instance, started again every 10 s.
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

class P001 : public PBase {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQSprite> kFriend;
    static const TQLayoutNode<TQSprite> kHand;
    static const TQLayoutNode<TQSprite> kHouse;
    static constexpr float kWaveSoundInterval = 10;
    static constexpr float kBoardingJump = 0.5f;
    static constexpr float kBounce = 0.3f;
    static constexpr int kBubbleTag = 3;

    static eng::Scene* createScene(void* parameter);

    GameNumber getGameNumber() override { return GameNumber::P001; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    void initShip();
    void initFriend();
    void initWhistle();
    void initHand();
    void initHint();
    void playPetAni();
    void petPlayNormalAni(bool normal);
    void showFingerTip();
    void showShipFull();
    void friendsBackCallBack();
    bool onFriendTouchAble(eng::Node* node, TQTouchEvent* event);
    void onFriendTouend(eng::Node* node, TQTouchEvent* event);

    ShipBase* getShip() const { return m_ship; }
    TQSprite* getFriend() const { return m_friend; }
    TQSkeletonAnimation* getHorn() const { return m_horn; }
    TQSprite* getBubble() const { return m_bubble; }
    int getFriendKind() const { return m_friendKind; }
    bool isShipFullRunning() const { return m_shipFull.isRunning(); }

private:
    void bounce();
    void board();
    void onHornBlow();
    void forgetShip();

    TQSprite* m_hand = nullptr;
    ShipBase* m_ship = nullptr;
    FreeBoneInfo* m_freeBone = nullptr;
    TQSprite* m_friend = nullptr;
    TQSkeletonAnimation* m_horn = nullptr;
    int m_friendKind = MiniGame::kNoPet;
    TQSprite* m_bubble = nullptr;
    MiniGame::RepeatedLoop m_waves{MiniGameFiles::kOceanWaves, kWaveSoundInterval};
    MiniGame::SequenceGuard m_leaving{"P001"};
    MiniGame::SequenceGuard m_overloaded{"P001"};
    _shipFull m_shipFull{this, m_overloaded};
};
