// The doctor games' needle: five stitches in a close-up dialog, each a drag of the needle's eye over the
// three checkpoints of the stitch's arrow in order.
#include <cmath>

#include "app/CommonSound.h"
#include "framework/HXModalDialog.h"
#include "kit/TQLayerJson.h"
#include "kit/TQSprite.h"
#include "minigames/common/DoctorScene.h"
#include "platform/engine/actions/Actions.h"

// Stands first because the node handles below are built from it, and objects in one file are
// initialised in the order they are defined.
const TQLayoutFile DoctorScene::kSutureDialog{"game/json/P010_SutureDialog.json", "DoctorSuture"};
const TQLayoutNode<TQSprite> DoctorScene::kNeedle{kSutureDialog, "needle"};
const TQLayoutNode<TQSprite> DoctorScene::kNeedleJudge{kSutureDialog, "needleJudge"};
const TQLayoutNode<TQSprite> DoctorScene::kSutureWound{kSutureDialog, "wound"};
// Indexed by m_stitch - 1, as kSutures is: stitch 1 follows arrow_01 and shows suture_01.
const std::array<TQLayoutNode<TQSprite>, DoctorScene::kStitches> DoctorScene::kArrows{
    {{kSutureDialog, "arrow_01"},
     {kSutureDialog, "arrow_02"},
     {kSutureDialog, "arrow_03"},
     {kSutureDialog, "arrow_04"},
     {kSutureDialog, "arrow_05"}}};
const std::array<TQLayoutNode<TQSprite>, DoctorScene::kStitches> DoctorScene::kSutures{
    {{kSutureDialog, "suture_01"},
     {kSutureDialog, "suture_02"},
     {kSutureDialog, "suture_03"},
     {kSutureDialog, "suture_04"},
     {kSutureDialog, "suture_05"}}};

namespace {

// Played when a stitch's third checkpoint is reached, unless it is still sounding from the stitch
// before.
const TQSoundKey kStitchSound{"P009:sfx_09"};
const char* const kJudgeKey = "judgeSutrue";

}  // namespace

// Runs its body once: later calls return at the first line, so the needle's handlers and first
// home position are set a single time. If the layout has no needle, the dialog is still kept.
void DoctorScene::initSutrueDialog() {
    if (m_sutureDialog) return;
    m_sutureDialog = makeSubDialog(kSutureDialog, m_sutureLayout);
    m_needle = kNeedle.in(m_sutureLayout);
    if (!m_needle) return;
    m_needle->setMoveAble(true);
    m_needle->setMoveEffect(false);
    m_needle->saveCurrentPosition();
    m_needle->setOnTouchAble([this](eng::Node* n, TQTouchEvent* e) { return onNeedleTouchAble(n, e); });
    m_needle->setOnTouchEnded([this](eng::Node* n, TQTouchEvent* e) { onNeedleTouchEnded(n, e); });
}

void DoctorScene::showSutrueDialog() {
    initSutrueDialog();
    if (!m_sutureDialog) {
        // No close-up to stitch in: the needle's work cannot be done, so it is counted as done.
        if (TQSprite* tool = m_tools[kToolNeedle - 1]) showCorrectOfTool(tool);
        restoreOtherTools();
        return;
    }
    showSubDialog(m_sutureDialog);
}

// Starts a drag: judgeSutrue is scheduled under kJudgeKey and polls until the finger lifts or the
// stitch is complete. m_stitchPhase is left alone here, so checkpoints passed in an earlier,
// broken-off drag of the same stitch still count.
bool DoctorScene::onNeedleTouchAble(eng::Node* node, TQTouchEvent* event) {
    // After the last stitch the needle leaves; a touch then has no arrow to follow.
    if (m_stitch > kStitches || !m_subDialogOpen) return false;
    // Copied because judgeSutrue gets no touch event, yet has to end this very touch.
    m_needleTouch = *event->touch;
    schedule([this](float dt) { judgeSutrue(dt); }, 0, kJudgeKey);
    // A move home from the last release may still be running and would pull against the move to
    // the finger.
    node->stopAllActions();
    node->runAction(eng::MoveTo::create(0.1f, touchInParent(node, event)));
    if (TQSprite* arrow = kArrows[m_stitch - 1].in(m_sutureLayout)) {
        arrow->stopAllActions();
        // Show closes the blink so that the arrow ends visible.
        arrow->runAction(eng::Sequence::create(eng::Blink::create(1.0f, 3), eng::Show::create()));
    }
    return true;
}

void DoctorScene::onNeedleTouchEnded(eng::Node* node, TQTouchEvent*) {
    // An enabled needle means the finger let go early: it flies back and the polling stops.
    // judgeSutrue disables the needle when a stitch is complete, and then it must not go home,
    // since stitchDone moves it to the next arrow; it is only enabled again.
    if (m_needle->isEnabled()) {
        node->runAction(eng::MoveTo::create(0.1f, m_needle->getSavedPosition()));
        unschedule(kJudgeKey);
    }
    m_needle->setEnabled(true);
}

// Compares the needle's judge node with one checkpoint of the current arrow, the child tagged
// m_stitchPhase + 1. In phase 0 that is tag 1, and in phase 2 it is tag 3, whose overlap completes
// the stitch. A call passes at most one checkpoint, so the order holds even when the judge node
// covers several at once.
void DoctorScene::judgeSutrue(float) {
    TQSprite* judge = kNeedleJudge.in(m_sutureLayout);
    // The range test keeps m_stitch = 6, the value after the last stitch, from indexing past the
    // five arrows.
    TQSprite* arrow = m_stitch <= kStitches ? kArrows[m_stitch - 1].in(m_sutureLayout) : nullptr;
    if (!judge || !arrow) {
        unschedule(kJudgeKey);
        return;
    }
    auto* checkpoint = dynamic_cast<TQSprite*>(arrow->getChildByTag(m_stitchPhase + 1));
    if (!checkpoint || !judge->getContentRectInWorld().intersectsRect(checkpoint->getContentRectInWorld()))
        return;
    if (m_stitchPhase < 2) {
        ++m_stitchPhase;
        return;
    }
    if (!Common::sound.isPlaying(kStitchSound)) Common::sound.play(kStitchSound);
    unschedule(kJudgeKey);
    m_stitchPhase = 0;
    // Disabled before the touch is ended, because onNeedleTouchEnded reads this flag to tell a
    // finished stitch from a released needle.
    m_needle->setEnabled(false);
    m_needle->endThisTouch(&m_needleTouch);
    arrow->stopAllActions();
    arrow->setVisible(false);
    // Moves m_stitch on, so stitchDone after it already sees the next stitch.
    showSuture();
    stitchDone();
}

// Shrinks the wound by a fifth per stitch: after stitch 1 its vertical scale is 4/5 = 0.8, after
// stitch 5 it is 0. The count goes up last, since the suture's index and the scale both use the
// stitch just made.
void DoctorScene::showSuture() {
    if (TQSprite* suture = kSutures[m_stitch - 1].in(m_sutureLayout)) suture->setOpacity(255);
    if (TQSprite* wound = kSutureWound.in(m_sutureLayout))
        wound->setScaleY(float(kStitches - m_stitch) / kStitches);
    ++m_stitch;
}

void DoctorScene::stitchDone() {
    m_needle->stopAllActions();
    if (m_stitch <= kStitches) {
        TQSprite* next = kArrows[m_stitch - 1].in(m_sutureLayout);
        eng::Vec2 to = next ? next->getPosition() : m_needle->getSavedPosition();
        // The side alternates with the stitch number: 100 above the arrow for stitches 2 and 4,
        // 100 below for 3 and 5. The half turn below goes with it.
        to.y += 100 * std::pow(-1.0f, float(m_stitch));
        // The new place is saved only on arrival, and from then on a released needle returns
        // there.
        m_needle->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::RotateBy::create(0.5f, 180), eng::MoveTo::create(0.5f, to)),
            eng::CallFunc::create([this] { m_needle->saveCurrentPosition(); })));
        return;
    }
    // The needle leaves in 0.5 s, the tool is marked at 1.0 s and the dialog closes at 1.5 s. All
    // of this runs as the needle's own action, so stopping its actions would leave the dialog
    // open; onNeedleTouchAble refuses touches at this point and so cannot do that.
    m_needle->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::RotateBy::create(0.5f, 180), eng::MoveBy::create(0.5f, {0, 500})),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] {
            if (TQSprite* tool = m_tools[kToolNeedle - 1]) showCorrectOfTool(tool);
            restoreOtherTools();
            if (TQSprite* wound = m_profile.nodes.wound.in(m_sceneJson)) wound->setVisible(false);
        }),
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this] { closeSutrueDialog(); })));
}

void DoctorScene::closeSutrueDialog() {
    closeSubDialog(m_sutureDialog);
    // The dialog is kept after closing, so the count is set back by hand.
    m_stitch = 1;
    if (TQSprite* wound = m_profile.nodes.wound.in(m_sceneJson)) playMagic(layoutPointOf(wound));
    finishToolEffect();
}
