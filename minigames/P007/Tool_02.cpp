// Tool_02: the flame, the welding step while the torch is held, the cracks fading away.
#include "minigames/P007/Tool_02.h"

#include <algorithm>

#include "app/CommonSound.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/ParticleSystem.h"

namespace {

// Welds cracks by lowering their opacity in small steps for as long as the torch is held. Taking
// up the tool starts the flame and a repeating action that calls weld, and moving only changes
// which cracks the tip meets. m_cracks holds the cracks still to weld; when it is empty, weld
// stops the flame and finishes the work. Letting go earlier ends the repeating action through
// goHome.
const TQSoundKey kFlameSound{"P007:sfx_04"};
const TQSoundKey kWeldSound{"P007:sfx_05"};
constexpr int kWeldingTag = 7602;

}  // namespace

const RepairLayouts::DamageNodes<TQSprite> Tool_02::kCracks{RepairLayouts::Torch, "crack_", 2, 1, 3};
const TQFile Tool_02::kFlameParticle{"particles/fireShot.plist", TQAssetKind::PropertyList};

void Tool_02::initDisease(TQLayerJson* sceneLayout) {
    ToolBase::initDisease(sceneLayout);
    for (TQSprite* crack : kCracks.all(sceneLayout)) {
        crack->setEnabled(true);
        m_cracks.push_back(crack);
    }
    m_flame = eng::ParticleSystem::create(kFlameParticle.path());
    // Placed in the tool's own space, 20 below its top edge: a picture 120 high has its flame at y
    // 100.
    m_flame->setPosition(0, m_tool->getContentSize().height - 20);
    m_flame->setPositionType(eng::ParticleSystem::PositionType::Relative);
    m_flame->stopSystem();
    m_tool->addChild(m_flame);
}

eng::Vec2 Tool_02::getTipPos() {
    return pointerAt(m_cracks, {0, 20});
}

bool Tool_02::onToolTouchAble(eng::Node* node, TQTouchEvent* event) {
    if (!ToolBase::onToolTouchAble(node, event)) return false;
    moveToTouch(event);
    m_flame->resetSystem();
    Common::sound.play(kFlameSound);
    eng::Action* welding = eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([this] { weld(); }), eng::DelayTime::create(kStepSeconds)));
    welding->setTag(kWeldingTag);
    m_tool->runAction(welding);
    return true;
}

bool Tool_02::onToolWillMoveTo(eng::Node*, TQTouchEvent* event) {
    m_tool->setPosition(touchPoint(event));
    return false;
}

void Tool_02::weld() {
    // The loop runs over a copy because welded cracks are erased from m_cracks inside it.
    for (eng::Node* crack : std::vector<eng::Node*>(m_cracks)) {
        if (!TQBase::convertToTQBase(crack)->isEnabled() || !tipMeets(crack)) continue;
        if (!Common::sound.isPlaying(kWeldSound)) Common::sound.play(kWeldSound);
        // Clamped before the cast to uint8_t, where a negative value would wrap round to nearly
        // opaque.
        int opacity = std::max(int(crack->getOpacity()) - kWeldStep, 0);
        crack->setOpacity(uint8_t(opacity));
        // From full opacity 255, 123 steps of 2 leave 9, the first value not above 10: about two
        // seconds of holding. The fade below removes the rest.
        if (opacity > kWeldedOpacity) continue;
        TQBase::convertToTQBase(crack)->setEnabled(false);
        m_cracks.erase(std::find(m_cracks.begin(), m_cracks.end(), crack));
        crack->runAction(eng::FadeOut::create(1.0f));
        Common::sound.stop(kWeldSound);
    }
    if (!m_cracks.empty()) return;
    m_flame->stopSystem();
    Common::sound.stop(kFlameSound);
    Common::sound.stop(kWeldSound);
    finishWork();
}

void Tool_02::onToolTouchEnded(eng::Node* node, TQTouchEvent* event) {
    ToolBase::onToolTouchEnded(node, event);
    // After finishWork this is skipped, since goHome would stop the trip that ends in removeTool.
    if (getSpriteToolEnable()) goHome();
    m_flame->stopSystem();
    Common::sound.stop(kFlameSound);
}
