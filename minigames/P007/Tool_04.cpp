// Tool_04: gluing a break, and the mended mast fading in over the broken one.
#include "minigames/P007/Tool_04.h"

#include "app/CommonSound.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"

namespace {

// Glues broken masts one break at a time. A drag brings the tip onto a break, workAt moves the
// disabled tool there, and glue plays the figure's animation. Its end, or the lack of a figure or
// animation, leads to glueDone, which swaps the masts and sends the tool home or finishes its
// work.
const TQSoundKey kGlueSound{"P007:sfx_07"};

}  // namespace

const RepairLayouts::DamageNodes<TQSprite> Tool_04::kBreaks{RepairLayouts::Glue, "break_", 2, 1, 2};
const RepairLayouts::DamageNodes<TQSprite> Tool_04::kMasts{RepairLayouts::Glue, "mast_", 2, 1, 2};
const TQLayoutNode<TQSkeletonAnimation> Tool_04::kGlueFigure{ToolBase::kToolLayout, "glue"};
const TQNodeAnimation Tool_04::kGlueAnimation{kGlueFigure, "aniGlue"};

void Tool_04::initDisease(TQLayerJson* sceneLayout) {
    ToolBase::initDisease(sceneLayout);
    m_breaks = kBreaks.allNodes(sceneLayout);
    m_figure = takeFigure([this] { glueDone(); });
}

eng::Vec2 Tool_04::getTipPos() {
    return pointerAt(m_breaks, {0, 5});
}

bool Tool_04::onToolTouchAble(eng::Node* node, TQTouchEvent* event) {
    if (!ToolBase::onToolTouchAble(node, event)) return false;
    moveToTouch(event, {0, -kHandleOffset});
    return true;
}

bool Tool_04::onToolWillMoveTo(eng::Node*, TQTouchEvent* event) {
    m_tool->setPosition(touchPoint(event, {0, -kHandleOffset}));
    eng::Node* piece = takeMet(m_breaks);
    if (!piece) return false;
    // The break's tag doubles as the mast's number: a break tagged 2 makes glueDone look up
    // "mast_02".
    m_glued = piece->getTag();
    workAt(piece, [this] { glue(); });
    return false;
}

void Tool_04::glue() {
    Common::sound.play(kGlueSound);
    playFigure(m_figure, kGlueAnimation.name(), [this] { glueDone(); });
}

void Tool_04::glueDone() {
    if (m_figure) m_figure->setToSetupPose();
    if (TQSprite* mast = kMasts.in(m_sceneLayout, m_glued)) {
        if (eng::Node* mended = mast->getChildByTag(kMendedTag)) {
            // The mended picture is a child of the broken mast, so it is moved out to the layout,
            // keeping its place, before the mast fades out.
            _DL::change_parent_without_move(mended, m_sceneLayout);
            mended->runAction(eng::FadeIn::create(0.5f));
        }
        mast->runAction(eng::FadeOut::create(0.5f));
    }
    // workAt left the tool disabled and goHome does not change that, so it is enabled here for the
    // next drag; finishWork disables it again.
    m_tool->setEnabled(true);
    if (m_breaks.empty()) {
        finishWork();
    } else {
        goHome();
    }
}

void Tool_04::onToolTouchEnded(eng::Node* node, TQTouchEvent* event) {
    ToolBase::onToolTouchEnded(node, event);
    // Not while gluing: goHome would stop the move onto the break, and glue would not run.
    if (getSpriteToolEnable()) goHome();
}
