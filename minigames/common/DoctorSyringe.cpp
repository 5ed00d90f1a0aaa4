// The doctor games' syringe: put in at the injection point, its plunger pushed up one point per move until
// the fill bar is nearly empty, with a finger guide showing the way.
#include <cmath>

#include "app/CommonSound.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/DoctorScene.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/ProgressTimer.h"

namespace {

const TQSoundKey kInsert{"P009:sfx_02"};
const TQSoundKey kPush{"P009:sfx_03"};
// With 52 points of travel the push ends at the 48th point: 4/52 leaves 7.7 percent, while 5/52 at
// the 47th is still 9.6.
constexpr float kEmptyPercent = 8;

}  // namespace

// Prepares the plunger and replaces the fill picture with a progress bar. Either part may be
// absent from the layout: that is logged, and the other methods test the pointers before using
// them.
void DoctorScene::initSyringe(TQSprite* syringe) {
    m_plunger = dynamic_cast<TQSprite*>(syringe->getChildByTag(DoctorNodes::kTagPlunger));
    if (m_plunger) {
        m_plunger->setLocalZOrder(-1);
        m_plunger->setMoveAble(true);
        m_plunger->setMoveEffect(false);
        // Stays off until moveSyringe has put the syringe in.
        m_plunger->setEnabled(false);
        m_plunger->setHorizontalMove(false);
        // The saved height is the zero point from which updatePiston measures the push.
        m_plunger->saveCurrentPosition();
        m_plunger->setOnTouchAble([this](eng::Node* n, TQTouchEvent* e) { return onPistonTouchAble(n, e); });
        m_plunger->setOnWillMoveTo(
            [this](eng::Node* n, TQTouchEvent* e) { return onPistonWillMoveTo(n, e); });
        m_plunger->setOnTouchEnded([this](eng::Node* n, TQTouchEvent* e) { onPistonTouchEnded(n, e); });
    } else {
        TQ_LOG("the syringe has no plunger (tag %d)", DoctorNodes::kTagPlunger);
    }
    auto* fill = dynamic_cast<eng::Sprite*>(syringe->getChildByTag(DoctorNodes::kTagFill));
    eng::Sprite* picture = fill ? eng::Sprite::createWithTexture(fill->getTexture()) : nullptr;
    m_fillBar = picture ? eng::ProgressTimer::create(picture) : nullptr;
    if (!m_fillBar) {
        TQ_LOG("the syringe has no fill picture (tag %d)", DoctorNodes::kTagFill);
        return;
    }
    m_fillBar->setType(eng::ProgressTimer::Type::Bar);
    // Midpoint and change rate together make the bar vary in height only and keep its top edge, so
    // it empties from the bottom up, the way the plunger travels.
    m_fillBar->setMidpoint({0, 1});
    m_fillBar->setBarChangeRate({0, 1});
    m_fillBar->setAnchorPoint(fill->getAnchorPoint());
    m_fillBar->setPosition(fill->getPosition());
    m_fillBar->setPercentage(100);
    syringe->addChild(m_fillBar, -1);
    fill->setVisible(false);
}

void DoctorScene::moveSyringe(TQSprite* tool) {
    TQSprite* target = m_profile.nodes.injectionPos.in(m_sceneJson);
    TQBase* tip = tipOf(tool);
    if (!target || !tip || !tip->getContentRectInWorld().intersectsRect(target->getContentRectInWorld()))
        return;
    // Switched off at once, so that further moves of the same drag do not start the insertion
    // again.
    tool->setEnabled(false);
    tool->setPositionWorld(target->getPositionWorld());
    // From the injection point the syringe draws back by 50, then goes in by 60, ending 10 past
    // the point on both axes after 0.8 s. Only then is it tied to the patient's bone and the
    // plunger released for pushing.
    tool->runAction(eng::Sequence::create(
        eng::MoveBy::create(0.5f, {50, 50}), eng::CallFunc::create([] { Common::sound.play(kInsert); }),
        eng::MoveBy::create(0.3f, {-60, -60}), eng::CallFunc::create([this, tool] {
            showFingerGuide();
            if (m_patient) m_patient->bindNodeToBone(tool, m_profile.injectionBone);
            if (m_plunger) m_plunger->setEnabled(true);
        })));
}

void DoctorScene::showFingerGuide() {
    playGuide(m_finger, 0, {10, 200}, 1.0f);
}

// A touch on the plunger takes the guide away even when the touch itself is then refused.
bool DoctorScene::onPistonTouchAble(eng::Node*, TQTouchEvent*) {
    removeGuide(m_finger);
    return m_plunger && m_plunger->isEnabled();
}

bool DoctorScene::onPistonWillMoveTo(eng::Node* node, TQTouchEvent* event) {
    // Only a finger above the plunger pushes it; dragging down never pulls it back.
    if (m_plunger && m_plunger->isEnabled() && touchInParent(node, event).y > node->getPositionY())
        updatePiston();
    return false;  // the plunger moves one point per move, not with the finger
}

void DoctorScene::updatePiston() {
    // Rounding down first lands every step on a whole point, even from a fractional start.
    m_plunger->setPositionY(std::floor(m_plunger->getPositionY()) + 1);
    float fill =
        (m_plunger->getSavedPosition().y + kPlungerTravel - m_plunger->getPositionY()) / kPlungerTravel;
    if (m_fillBar) m_fillBar->setPercentage(fill * 100);
    // One step changes the fill by 1/52, about 0.019, and the window is 0.02 wide, so no step can
    // jump over it. From a whole-number start it is hit at the 36th point, where 16/52 is 0.308.
    if (fill > 0.29f && fill < 0.31f && !Common::sound.isPlaying(kPush)) Common::sound.play(kPush);
    if (fill * 100 > kEmptyPercent) return;
    // Ends the push, so later moves of this drag cannot start the closing sequence twice.
    m_plunger->setEnabled(false);
    TQSprite* syringe = m_tools[kToolSyringe - 1];
    // Untied from the bone before the flight home, which sets the syringe's position itself.
    if (m_patient) m_patient->removeBindNode(syringe);
    syringe->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::MoveTo::create(0.2f, syringe->getSavedPosition()),
        eng::CallFunc::create([this, syringe] {
            syringe->restoreSavedZOrder();
            showCorrectOfTool(syringe);
            if (TQSprite* target = m_profile.nodes.injectionPos.in(m_sceneJson))
                playMagic(layoutPointOf(target));
            restoreOtherTools();
            finishToolEffect();
        })));
}
