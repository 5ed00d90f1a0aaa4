// DecorateShip: the ship's horn that sends the ship to sea, and the finger that points at it.
#include "app/Loading.h"
#include "kit/TQButton.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "scenes/DecorateShip.h"
#include "ship/ShipBase.h"
#include "ship/ShipHorn.h"
#include "ship/ShipTypes.h"

namespace {

// Connects the horn to the scene and runs the finger that points at it. Blowing sets the sailing
// flag, which also stops new presses in the list; the end of the blow then requests the ocean. The
// finger appears after a decoration is placed and goes when the horn is pulled or blown.
constexpr int kHornZOrder = 1000;
constexpr float kFingerBlink = 0.2f;

}  // namespace

void DecorateShip::initWhistle() {
    if (m_horn) return;
    ShipHorn::Hooks hooks;
    hooks.onPull = [this] { hideFinger(); };
    hooks.onBlow = [this] { setSail(); };
    // Ends the flash on the ship's track whichever animation finished. The ship is tested when the
    // hook runs, since it may be null.
    hooks.onAnimationEnd = [this](int) {
        if (m_ship) m_ship->playAniTong(ShipAnimations::kNot, false, kShipFlashTrack);
    };
    hooks.onBlown = [this] { onHornBlown(); };
    m_horn = ShipHorn::create(this, kHornZOrder, std::move(hooks));
    if (!m_horn) TQ_LOG("the ship cannot set sail from here");
}

void DecorateShip::showFingerTip() {
    if (!m_finger || !m_horn) return;
    // Each placed decoration calls this, so the previous blink must stop first or the loops would
    // pile up.
    m_finger->stopAllActions();
    m_finger->setPosition(m_horn->getPositionX() + 20, m_horn->getPositionY() - 100);
    m_finger->setVisible(true);
    TQSprite* finger = m_finger;
    // One round lasts 0.4 seconds, half on each picture, until hideFinger() stops it. The
    // callbacks run as the finger's own actions, which is why they can hold a plain pointer to it.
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

void DecorateShip::setSail() {
    m_sailing = true;
    // Either way the ship is leaving for the ocean: the back button must not lead elsewhere meanwhile.
    if (m_backButton) m_backButton->setEnabled(false, true);
    hideFinger();
}

void DecorateShip::onHornBlown() {
    // Requires setSail() to have run, and lets one request through however often the hook fires.
    if (!m_sailing || m_oceanRequested) return;
    m_oceanRequested = true;
    Loading::gotoScene(GameNumber::OceanScene, nullptr);
}
