// Tool_03: the three blows on a hole, the hole shrinking with each, and the way back.
#include "minigames/P007/Tool_03.h"

#include "app/CommonSound.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"

namespace {

// Closes holes with a scripted run of three blows. A drag moves the hammer until takeMet yields a
// hole, then strike disables it and plays one sequence of actions on it. m_ready stays false from
// the first blow until the finger lifts, so the same drag cannot move the hammer again even after
// the blows are over.
const TQSoundKey kBlow{"P007:sfx_06"};

}  // namespace

const RepairLayouts::DamageNodes<TQSprite> Tool_03::kHoles{RepairLayouts::Hammer, "hole_", 2, 1, 3};

void Tool_03::initDisease(TQLayerJson* sceneLayout) {
    ToolBase::initDisease(sceneLayout);
    m_holes = kHoles.allNodes(sceneLayout);
}

eng::Vec2 Tool_03::getTipPos() {
    return pointerAt(m_holes, {0, 30});
}

bool Tool_03::onToolTouchAble(eng::Node* node, TQTouchEvent* event) {
    if (!ToolBase::onToolTouchAble(node, event)) return false;
    moveToTouch(event);
    return true;
}

bool Tool_03::onToolWillMoveTo(eng::Node*, TQTouchEvent* event) {
    if (!m_ready) return false;
    m_tool->setPosition(touchPoint(event));
    if (eng::Node* hole = takeMet(m_holes)) strike(hole);
    return false;
}

// With the 0.2 s approach, three swings of 0.3 s and two pauses of 0.2 s, the run takes 1.5 s.
// Each swing turns back by what it turned, so the hammer ends at its starting angle.
void Tool_03::strike(eng::Node* hole) {
    m_ready = false;
    m_tool->setEnabled(false);
    m_tool->stopAllActions();
    eng::RefPtr<eng::Node> keep(hole);
    std::vector<eng::FiniteTimeAction*> steps{
        eng::MoveTo::create(0.2f, hole->getPosition() + eng::Vec2(50, 0))};
    const float kHoleScales[] = {0.65f, 0.3f, 0};
    for (int blow = 0; blow < 3; ++blow) {
        float scale = kHoleScales[blow];
        steps.push_back(eng::RotateBy::create(0.1f, -30));
        steps.push_back(eng::CallFunc::create([keep, scale] {
            keep->setScale(scale);
            Common::sound.play(kBlow);
        }));
        if (blow < 2) steps.push_back(eng::DelayTime::create(0.2f));
        steps.push_back(eng::RotateBy::create(0.2f, 30));
    }
    steps.push_back(eng::CallFunc::create([this, keep] {
        keep->removeFromParentAndCleanup(true);
        m_tool->setEnabled(true);
        goHome();
        // takeMet took the hole off the list before the blows, so an empty list means this was the
        // last one. finishWork then disables the tool again and replaces the move home.
        if (m_holes.empty()) finishWork();
    }));
    m_tool->runAction(eng::Sequence::create(steps));
}

void Tool_03::onToolTouchEnded(eng::Node* node, TQTouchEvent* event) {
    m_ready = true;
    ToolBase::onToolTouchEnded(node, event);
    // Lifting the finger during the blows leaves them running, because the tool is disabled then.
    if (getSpriteToolEnable()) goHome();
}
