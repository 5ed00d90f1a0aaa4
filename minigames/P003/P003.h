// Riding out the storm: the storm keeps pushing the ship over toward the side it leans to, two buttons turn
// it back, and a bar fills in 20 seconds. Weathered, the ship rights itself and the completion dialog gives a
// heart; held at 80 degrees or more for more than 80 frames, the ship capsizes, sinks a little, and a
// lifeboat lifts it out before play returns to the ocean without a heart.
//
// The capsize is final: in the frame it happens the full bar is not looked at, so a sinking ship never rights
// itself into a heart. While a button is held the storm does not push; its release hands the ship back to the
// storm. The back key leads to the ship selection as in every mini-game and any other key to the ocean, each
// with one request. The shared ship gets its anchor and rotation back, and leaves the lifeboat's bone, when
// the scene is left.
#pragma once

#include <cstdint>

#include "app/PBase.h"
#include "kit/TQHandles.h"

namespace eng {
class ProgressTimer;
}
class ShipBase;
class TQSkeletonAnimation;
class TQSprite;

class P003 : public PBase {
public:
    static const TQLayoutFile kLayout;
    static const TQLayoutNode<TQSprite> kRotateLeft;   // "rotateBtn_01", node tag 1: turns toward -90
    static const TQLayoutNode<TQSprite> kRotateRight;  // "rotateBtn_02", node tag 2: turns toward 90
    static const TQLayoutNode<eng::Node> kShipPos;
    static const TQLayoutNode<TQSkeletonAnimation> kLifeBoat;
    static const TQLayoutNode<TQSkeletonAnimation> kLightning;
    static const TQLayoutNode<TQSkeletonAnimation> kStorm;
    static const TQLayoutNode<TQSprite> kProgressBg;
    static const TQLayoutNode<TQSprite> kProgress;
    static const TQLayoutNode<TQSprite> kTipFinger;
    static const TQNodeAnimation kGrab;
    static const TQNodeAnimation kLift;
    static const TQLayoutAnimation kCloudMove;
    static const TQLayoutAnimation kCloudOut;

    static constexpr float kPushDelay = 2.5f;
    static constexpr float kPushSpeed = 30;    // degrees a second
    static constexpr float kButtonSpeed = 60;  // degrees a second
    static constexpr float kRightingSpeed = 45;
    static constexpr float kBarDelay = 1.5f;
    static constexpr float kBarTime = 20;
    static constexpr int kCapsizeFrames = 80;

    static eng::Scene* createScene(void* parameter);

    GameNumber getGameNumber() override { return GameNumber::P003; }
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
    ~P003() override;

    void initOtherThings();
    void beginProgress(float dt);
    void waves(float dt);
    void shipAutoRotate(float dt);
    void holdTime(float dt);
    void playPetAni(float dt);
    void reStorePetAni();
    void showTipFinger(eng::Vec2 position);
    void hideProgressBar();
    void stormOver();
    void finishGame();
    void gameFailure();
    bool onBtnTouchBegan(eng::Node* button, TQTouchEvent* event);
    void onBtnTouchEnded(eng::Node* button, TQTouchEvent* event);
    void onLifeBoatAnimationCompleted(int track, int loopCount);
    void onLightningAnimationCompleted(int track, int loopCount);

    ShipBase* getShip() const { return m_ship; }
    eng::ProgressTimer* getProgressBar() const { return m_progressBar; }
    int64_t getTiltCounter() const { return m_tiltCounter; }
    bool isBarFull() const { return m_barFull; }
    bool isCapsized() const { return m_capsized; }
    bool isStormOver() const { return m_stormOver; }

private:
    void rotateShipTo(float angle, float speed);
    void endPlay();
    void resetShip();

    TQSprite* m_progressFrame = nullptr;
    eng::ProgressTimer* m_progressBar = nullptr;
    TQSprite* m_tipFinger = nullptr;
    ShipBase* m_ship = nullptr;
    TQSkeletonAnimation* m_petAni = nullptr;
    TQSkeletonAnimation* m_lifeBoat = nullptr;
    eng::Node* m_heldButton = nullptr;
    int64_t m_tiltCounter = 0;
    bool m_barFull = false;
    bool m_rightHintShown = false;
    bool m_leftHintShown = false;
    bool m_capsized = false;
    bool m_stormOver = false;
};
