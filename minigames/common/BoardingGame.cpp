// BoardingGame: the ship, the bubble and hint hand, the drop, boarding, the full ship, the horn, the sea
// sound.
#include "minigames/common/BoardingGame.h"

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/HintFinger.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/_horn.h"
#include "platform/engine/actions/Actions.h"
#include "ship/FreeBoneInfo.h"
#include "ship/ShipBase.h"
#include "ship/ShipHorn.h"
#include "ship/ShipManager.h"

namespace {

// The friend on the full ship is not touched by this sound; showShipFull plays it once, right
// after the overload sequence has begun.
const TQSoundKey kShipFull{"Common:voice12_girl"};

constexpr const char* kWave = "aniWave";
constexpr const char* kUrgent = "aniUrgent";
constexpr const char* kWaveSoundKey = "normalWaveVoice";

}  // namespace

// m_kind is a reference, so the Item passed in must live as long as the scene. m_overloaded is
// declared before m_shipFull in the header and is therefore built first; keep that order, because
// m_shipFull receives it here.
BoardingGame::BoardingGame(const Item& item)
    : m_kind(item),
      m_leaving(item.owner),
      m_overloaded(item.owner),
      m_shipFull(this, m_overloaded, item.overload) {}

// Call this before makeDraggable and initHand: the first asks m_ship for a cargo place, the second
// aims the hand at it. Without a ship, m_ship stays null and no listeners are set.
void BoardingGame::initShip() {
    m_ship = ShipManager::instanceShip(GameManager::getShipTag());
    if (!m_ship) return;
    ShipBoarding::placeShip(m_ship, m_sceneJson, m_winSize, m_kind.shipZOrder);
    // The listener captures the scene but is held by the shared ship, so forgetShip has to replace
    // it when the scene goes.
    if (m_ship->m_mainSkeleton)
        m_ship->m_mainSkeleton->setCompleteListener([this](int track, int) { m_shipFull.listen(track); });
    m_shipFull.setPetWorried([this](bool worried) { petPlayNormalAni(!worried); });
    m_shipFull.setOnBack([this] { friendsBackCallBack(); });
}

void BoardingGame::makeDraggable() {
    TQSprite* item = m_item;
    item->setMoveAble(true);
    item->setClickEffect(false);
    item->setMoveEffect(false);
    item->setOnTouchAble([this](eng::Node*, TQTouchEvent*) { return onItemTouchAble(); });
    // A moving handler makes the item draggable; the kit moves it.
    item->setOnMoving([](eng::Node*, TQTouchEvent*) {});
    item->setOnTouchEnded([this](eng::Node*, TQTouchEvent*) { onItemTouend(); });
    // Asked once, not at each drop. A null place is what onItemTouend later treats as a full ship.
    if (m_ship) m_freeBone = m_ship->getFreeGoodsBone();
}

void BoardingGame::initWhistle() {
    m_horn = _horn::create(m_sceneJson, [this] { onHornBlow(); });
}

void BoardingGame::onHornBlow() {
    // The horn is the way out now: the back button and the back key wait for the ocean.
    m_leaving.hold();
    if (m_hand) m_hand->setVisible(false);
    if (m_backButton) m_backButton->setEnabled(false, true);
}

void BoardingGame::initHand(TQSprite* hand) {
    m_hand = hand;
    if (!m_hand || !m_item) return;
    m_hand->setPosition(m_item->getPosition());
    m_hand->saveCurrentPosition();
    // The hand aims 50 units below the ship's position: a ship at (600, 300) gives (600, 250).
    // Without a ship the target is the hand's own place, so the move goes nowhere.
    eng::Vec2 target = m_ship ? m_ship->getPosition() - eng::Vec2(0, 50) : m_hand->getPosition();
    // One pass takes 0.8 + 0.1 + 0.7 + 0.3 = 1.9 s. Place puts the hand back at its start only
    // after it has faded out, so the jump is not seen.
    m_hand->runAction(eng::Sequence::create(eng::DelayTime::create(0.8f), eng::FadeIn::create(0.1f),
                                            eng::MoveTo::create(0.7f, target), eng::FadeOut::create(0.3f),
                                            eng::Place::create(m_hand->getSavedPosition())));
}

void BoardingGame::initHint(TQSprite* house, const TQFile& picture) {
    if (!house) return;
    m_bubble = TQSprite::create(picture.path());
    if (!m_bubble) return;
    eng::Size size = house->getContentSize();
    m_bubble->setScale(0.2f);
    m_bubble->runAction(eng::FadeOut::create(0.01f));
    m_bubble->runActionFadeIn(0.01f);
    m_bubble->setPosition(size.width * 0.5f, size.height * m_kind.bubbleStartHeight);
    m_bubble->saveCurrentPosition();
    m_bubble->setTag(kBubbleTag);
    // The bubble is a child of the house, so positions are in the house's own space. For a house
    // of 350 by 240 it ends at (100, 200), grown from 0.2 to 1.1 times its size.
    m_bubble->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.3f),
        eng::Spawn::create(eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, 1.1f),
                           eng::MoveTo::create(0.3f, {size.width / 3.5f, size.height / 1.2f}))));
    house->addChild(m_bubble, 1110);
}

bool BoardingGame::onItemTouchAble() {
    Common::sound.play(m_kind.touched);
    if (m_hand) {
        m_hand->stopAllActions();
        m_hand->setVisible(false);
    }
    return true;
}

// Running actions are stopped first so that none competes with the return. Position, scale and
// rotation all go back to their saved values together, in 0.3 s.
void BoardingGame::bounce() {
    m_item->stopAllActions();
    m_item->runAction(
        eng::Spawn::create(eng::MoveTo::create(kBounce, m_item->getSavedPosition()),
                           eng::ScaleTo::create(kBounce, m_item->getSavedScaleX(), m_item->getSavedScaleY()),
                           eng::RotateTo::create(kBounce, m_item->getSavedRotation())));
}

// Two facts decide the drop: whether a cargo place was free and whether the item is over the ship.
// Free and over: it jumps aboard. Not over: it bounces, and with no free place the game is told
// too. Over but no free place: the overload is shown.
void BoardingGame::onItemTouend() {
    m_item->setLocalZOrder(100);
    bool onShip = ShipBoarding::isOverShip(m_ship, m_item);
    if (m_freeBone && onShip) {
        // Locked before the jump starts, so the item cannot be dragged away during its 0.5 s in
        // the air.
        m_item->setEnabled(false, true);
        m_item->setMoveAble(false);
        eng::Vec2 target = ShipBoarding::placeIn(m_ship, m_freeBone, m_ship->getParent());
        m_item->runAction(eng::Sequence::create(eng::JumpTo::create(kBoardingJump, target, 100, 1),
                                                eng::CallFunc::create([this] { board(); })));
    } else if (m_freeBone || !onShip) {
        bounce();
        if (!m_freeBone) onBouncedBesideFullShip();
    } else {
        showShipFull();
    }
}

// Runs when the jump ends. The place was asked back in makeDraggable, so takeAboard can still
// refuse it; the sound, the horn and the finger come only after it accepts.
void BoardingGame::board() {
    if (!takeAboard(m_item, m_freeBone)) {
        TQ_LOG("the cargo place %s was taken; the item stays ashore", m_freeBone->boneName.c_str());
        bounce();
        return;
    }
    Common::sound.play(m_kind.boarded);
    if (m_horn) m_horn->setEnabled(true, true);
    ShipHorn::idle(m_horn);
    if (m_bubble) m_bubble->runActionFadeOut(0.2f);
    showFingerTip();
}

void BoardingGame::showFingerTip() {
    if (!m_hand || !m_horn) return;
    m_hand->setVisible(true);
    // A fade of zero length shows the hand at once; the hint run in initHand left it faded out.
    m_hand->runActionFadeIn(0);
    m_hand->setLocalZOrder(100);
    m_hand->setPosition(m_horn->getPositionX() + 20, m_horn->getPositionY() - 100);
    MiniGame::runFingerLoop(m_hand);
}

// The back button and the horn are locked here, and friendsBackCallBack unlocks them when
// m_shipFull reports that the item is back.
void BoardingGame::showShipFull() {
    if (m_backButton) m_backButton->setEnabled(false, true);
    if (m_horn) {
        m_horn->setEnabled(false, true);
        ShipHorn::idle(m_horn);
    }
    m_shipFull.begin(m_ship, m_item, m_sceneJson);
    Common::sound.play(kShipFull);
}

void BoardingGame::petPlayNormalAni(bool normal) {
    if (!m_ship) return;
    if (normal) {
        m_ship->beginPlayPetAni();
        m_ship->playFAni();
        if (m_ship->m_petAni) m_ship->m_petAni->playAnimation(kWave, false, 0);
        return;
    }
    // The ship's own pet animation is stopped before the urgent one loops on track 0. The normal
    // branch starts it again and plays the wave once.
    m_ship->stopPlayPetAni();
    if (m_ship->m_petAni) m_ship->m_petAni->playAnimation(kUrgent, true, 0);
    for (TQSkeletonAnimation* figure : m_ship->friendFigures())
        figure->playAnimation(kUrgent, true, 0);
}

// The game's hook runs before the item can be dragged again. m_freeBone is not asked anew here, so
// another drop on the ship shows the overload again.
void BoardingGame::friendsBackCallBack() {
    onBackFromFullShip();
    m_item->setEnabled(true, true);
    m_item->setMoveAble(true);
    if (m_backButton) m_backButton->setEnabled(true, true);
    if (m_horn) m_horn->setEnabled(true, true);
}

void BoardingGame::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.play(MiniGameFiles::kBeachMusic);
    // Interval 0 means a step every frame; m_waves is given the 10 s interval and counts the time
    // itself.
    schedule([this](float dt) { m_waves.step(dt); }, 0, kWaveSoundKey);
}

// Both exit hooks call this. The empty listener keeps the shared ship from calling into a scene
// that is gone, and m_item is cleared once releaseStray has taken the item off the ship.
void BoardingGame::forgetShip() {
    if (!m_ship) return;
    if (m_ship->m_mainSkeleton) m_ship->m_mainSkeleton->setCompleteListener([](int, int) {});
    if (ShipBoarding::releaseStray(m_ship, m_item)) m_item = nullptr;
}

void BoardingGame::onExitTransitionDidStart() {
    forgetShip();
    PBase::onExitTransitionDidStart();
}

void BoardingGame::onExit() {
    PBase::onExit();
    forgetShip();
}

void BoardingGame::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    bool back = key == eng::KeyCode::Back || key == eng::KeyCode::Escape;
    if (!back || (m_leaving.allowsBack() && m_overloaded.allowsBack())) PBase::onKeyReleased(key, event);
}
