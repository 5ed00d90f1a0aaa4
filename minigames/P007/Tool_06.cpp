// Tool_06: the shower's spray, the spots it wets, and the end when the hull is all wet.
#include "minigames/P007/Tool_06.h"

#include <algorithm>

#include "app/CommonSound.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/ParticleSystem.h"

namespace {

// Wets the hull while the shower is dragged over it, with each spot's opacity as the record of
// progress. Set-up makes it 0, a meeting with the tip starts a fade, and 255 counts as wet. An
// accepted touch starts spray and sound together, each move tests the spots, and both stop when
// all spots are wet or the finger lifts.
const TQSoundKey kSpray{"P007:sfx_01"};
constexpr int kWettingTag = 7601;

}  // namespace

const RepairLayouts::DamageNodes<TQSprite> Tool_06::kWaterSpots{RepairLayouts::Shower, "water_", 2, 1, 15};
const RepairLayouts::DamageNodes<eng::Node> Tool_06::kShip{RepairLayouts::Shower, "ship", 0, 1, 1};
const TQFile Tool_06::kShowerParticle{"particles/shower1.plist", TQAssetKind::PropertyList};

void Tool_06::initDisease(TQLayerJson* sceneLayout) {
    ToolBase::initDisease(sceneLayout);
    m_spots = kWaterSpots.all(sceneLayout);
    for (TQSprite* spot : m_spots) {
        spot->setEnabled(true);
        spot->setOpacity(0);
    }
    m_shower = eng::ParticleSystem::create(kShowerParticle.path());
    m_shower->setPosition(2, m_tool->getContentSize().height - 25);
    // Free leaves drops already sprayed where they are while the tool moves on.
    m_shower->setPositionType(eng::ParticleSystem::PositionType::Free);
    m_shower->setRotation(-20);
    // A new system emits at once, so it is stopped here until resetSystem restarts it at an
    // accepted touch.
    m_shower->stopSystem();
    m_tool->addChild(m_shower);
    eng::Node* ship = kShip.in(sceneLayout, 1);
    m_pointer = ship ? ship->getPosition() + eng::Vec2(0, 20) : m_tool->getPosition();
}

bool Tool_06::onToolTouchAble(eng::Node* node, TQTouchEvent* event) {
    if (!ToolBase::onToolTouchAble(node, event)) return false;
    moveToTouch(event);
    m_shower->resetSystem();
    Common::sound.play(kSpray);
    return true;
}

bool Tool_06::onToolWillMoveTo(eng::Node*, TQTouchEvent* event) {
    m_tool->setPosition(touchPoint(event));
    for (TQSprite* spot : m_spots) {
        // A fade that has just begun can still read opacity 0; the tag check keeps a second one
        // from starting.
        if (spot->getOpacity() != 0 || spot->getActionByTag(kWettingTag) || !tipMeets(spot)) continue;
        eng::Action* wet = eng::FadeIn::create(kWetSeconds);
        wet->setTag(kWettingTag);
        spot->runAction(wet);
    }
    // The hull is looked at as the shower moves, so the last spot counts on the move after it is wet.
    bool wet =
        std::all_of(m_spots.begin(), m_spots.end(), [](TQSprite* spot) { return spot->getOpacity() == 255; });
    if (wet) {
        Common::sound.stop(kSpray);
        m_shower->stopSystem();
        finishWork();
    }
    return false;
}

void Tool_06::onToolTouchEnded(eng::Node* node, TQTouchEvent* event) {
    ToolBase::onToolTouchEnded(node, event);
    if (getSpriteToolEnable()) goHome();
    // Fades already running on spots are not stopped here.
    m_shower->stopSystem();
    Common::sound.stop(kSpray);
}
