// Tool_05: taping a gap, its flapping stopped, its taped look shown, and the way back.
#include "minigames/P007/Tool_05.h"

#include "app/CommonSound.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"

namespace {

// Tapes gaps one at a time. When the tip meets a gap, its flapping figure is stopped and hidden at
// once, its taped look is set to appear after a delay, and workAt brings the disabled tool there
// to play the taping animation. tapeDone then frees the tool for the next gap or finishes the
// work.
const TQSoundKey kTapeSound{"P007:sfx_08"};

}  // namespace

const RepairLayouts::DamageNodes<TQSprite> Tool_05::kGaps{RepairLayouts::Tape, "gap_", 2, 1, 2};
const TQLayoutNode<TQSkeletonAnimation> Tool_05::kTapeFigure{ToolBase::kToolLayout, "tape"};
const TQNodeAnimation Tool_05::kTapeAnimation{kTapeFigure, "aniTape"};

void Tool_05::initDisease(TQLayerJson* sceneLayout) {
    ToolBase::initDisease(sceneLayout);
    m_gaps = kGaps.allNodes(sceneLayout);
    m_figure = takeFigure([this] { tapeDone(); });
}

eng::Vec2 Tool_05::getTipPos() {
    return pointerAt(m_gaps, {0, 30});
}

bool Tool_05::onToolTouchAble(eng::Node* node, TQTouchEvent* event) {
    if (!ToolBase::onToolTouchAble(node, event)) return false;
    moveToTouch(event);
    return true;
}

bool Tool_05::onToolWillMoveTo(eng::Node*, TQTouchEvent* event) {
    m_tool->setPosition(touchPoint(event));
    eng::Node* gap = takeMet(m_gaps);
    if (!gap) return false;
    if (auto* flapping = dynamic_cast<TQSkeletonAnimation*>(gap->getChildByTag(kFlappingTag))) {
        flapping->stopAllAnimation();
        flapping->setVisible(false);
    }
    // This runs on the taped node and not on the tool, so the stopAllActions in workAt does not
    // cancel it.
    if (eng::Node* taped = gap->getChildByTag(kTapedTag))
        taped->runAction(eng::Sequence::create(eng::DelayTime::create(kTapedDelay), eng::Show::create()));
    workAt(gap, [this] { tape(); });
    return false;
}

void Tool_05::tape() {
    Common::sound.play(kTapeSound);
    playFigure(m_figure, kTapeAnimation.name(), [this] { tapeDone(); });
}

void Tool_05::tapeDone() {
    if (m_figure) m_figure->setToSetupPose();
    goHome();
    m_tool->setEnabled(true);
    // m_gaps lost this gap when the tip met it, so empty means all are taped. finishWork stops the
    // move home just begun and starts the final one.
    if (m_gaps.empty()) finishWork();
}

void Tool_05::onToolTouchEnded(eng::Node* node, TQTouchEvent* event) {
    ToolBase::onToolTouchEnded(node, event);
    // Skipped while the tool is taping, when it is disabled, and after its work is finished;
    // goHome would cut off the running move in both cases.
    if (getSpriteToolEnable()) goHome();
}
