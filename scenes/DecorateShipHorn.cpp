// DecorateShip: the horn that sends the ship to sea, and the finger that points at it.
#include "app/CommonSound.h"
#include "app/Loading.h"
#include "kit/TQButton.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQTouchEvent.h"
#include "platform/engine/actions/Actions.h"
#include "scenes/DecorateShip.h"
#include "ship/ShipBase.h"
#include "ship/ShipTypes.h"

namespace {

const TQSoundKey kHornSound{"P001:sfx_03"};
constexpr float kFingerBlink = 0.2f;

}  // namespace

void DecorateShip::initWhistle() {
    if (m_horn) return;
    m_horn = TQSkeletonAnimation::createWithFile(kHorn.path());
    if (!m_horn) {
        TQ_LOG("no horn %s; the ship cannot set sail from here", kHorn.path());
        return;
    }
    addChild(m_horn, 1000);
    m_horn->setPosition(visibleRight() - 100, visibleTop() - 80);
    m_horn->setCompleteListener(
        [this](int track, int loopCount) { onWhistleAnimationCompleted(track, loopCount); });
    m_horn->playAnimation(kHornIdle.name(), true, 0);
    m_horn->setOnWillMoveTo(
        [this](eng::Node* node, TQTouchEvent* event) { return onWhistleWillMoveTo(node, event); });
    m_horn->setOnTouchEnded(
        [this](eng::Node* node, TQTouchEvent* event) { onWhistleTouchEnded(node, event); });
    m_horn->setClickAble(true);
    m_horn->setClickEffect(false);
    m_horn->setMoveAble(true);
    m_horn->setMoveEffect(false);
    m_horn->setHorizontalMove(false);
    m_horn->setEnabled(true, true);
    m_horn->saveCurrentPosition();
}

void DecorateShip::showFingerTip() {
    if (!m_finger || !m_horn) return;
    m_finger->stopAllActions();
    m_finger->setPosition(m_horn->getPositionX() + 20, m_horn->getPositionY() - 100);
    m_finger->setVisible(true);
    TQSprite* finger = m_finger;
    m_finger->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([finger] { finger->loadSpriteTextureAddSuffix("_", "002", false); }),
        eng::DelayTime::create(kFingerBlink),
        eng::CallFunc::create([finger] { finger->loadSpriteTextureAddSuffix("_", "001", false); }),
        eng::DelayTime::create(kFingerBlink))));
}

void DecorateShip::hideFinger() {
    if (!m_finger) return;
    m_finger->setVisible(false);
    m_finger->stopAllActions();
}

bool DecorateShip::onWhistleWillMoveTo(eng::Node* horn, TQTouchEvent* event) {
    if (!horn || !event || !event->touch || !horn->getParent()) return false;
    eng::Vec2 p = horn->getParent()->convertToNodeSpace(event->touch->getLocation());
    event->setIsClick(false);
    if (p.y > m_visibleSize.height - kPullLowest && p.y < m_visibleSize.height - kPullHighest)
        horn->setPositionY(p.y);
    hideFinger();
    return false;
}

void DecorateShip::onWhistleTouchEnded(eng::Node*, TQTouchEvent* event) {
    if (!m_horn || m_sailing) return;
    m_sailing = true;
    m_horn->setEnabled(false, true);
    // Either way the ship is leaving for the ocean: the back button must not lead elsewhere meanwhile.
    if (m_backButton) m_backButton->setEnabled(false, true);
    hideFinger();
    if (event && event->isClick()) {
        m_horn->stopAllAnimation();
        blowHorn();
        return;
    }
    m_horn->runAction(eng::Sequence::create(eng::MoveTo::create(0.1f, m_horn->getSavedPosition()),
                                            eng::CallFunc::create([this] { blowHorn(); })));
}

void DecorateShip::blowHorn() {
    m_horn->playAnimation(kHornClick.name(), false, kHornTrack);
    Common::sound.play(kHornSound);
}

void DecorateShip::onWhistleAnimationCompleted(int track, int) {
    if (m_ship) m_ship->playAniTong(ShipAnimations::kNot, false, kShipFlashTrack);
    if (track != kHornTrack || !m_sailing || m_oceanRequested) return;
    m_oceanRequested = true;
    Loading::gotoScene(GameNumber::OceanScene, nullptr);
}
