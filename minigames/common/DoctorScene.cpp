// The doctor games' tray: set-up, the story, freezing, picking, moving and releasing tools, food, the
// needle's and the monitor's triggers, done marks and the healed patient.
#include "minigames/common/DoctorScene.h"

#include "app/CommonSound.h"
#include "framework/HXModalDialog.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLayerJson1x.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/GXUtil.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/ModalMiniGameDialog.h"
#include "platform/engine/actions/Actions.h"

namespace {

const TQSoundKey kClick{"Common:click"};
const TQSoundKey kBack{"Common:back"};
const TQSoundKey kFinish{"Common:finish"};
const TQSoundKey kWin{"Common:win"};
const TQSoundKey kSick{"P009:sfx_05"};
const TQSoundKey kHealthy{"P009:sfx_11"};

// Compares boxes in world space, so the two nodes may have different parents. A null node meets
// nothing.
bool meets(TQBase* a, TQBase* b) {
    return a && b && a->getContentRectInWorld().intersectsRect(b->getContentRectInWorld());
}

}  // namespace

// The horizontal move flag doubles as the freeze flag: offOtherTools clears it and
// restoreOtherTools sets it. Enabled is separate and goes off when a tool is used or done.
bool DoctorScene::isToolFree(const TQSprite* tool) {
    return tool && tool->isEnabled() && tool->getHorizontalMove();
}

// The layout is loaded first because the nodes are looked up in it. initGame comes last, so the
// game finds the patient, the tools and the finger already set.
bool DoctorScene::init() {
    if (!PBase::init()) return false;
    initSceneJson(m_profile.layout.path());
    moveOutPopupMenu();
    m_patient = m_profile.nodes.patient.in(m_sceneJson);
    if (m_patient)
        m_patient->setCompleteListener([this](int track, int) { onPatientAnimationCompleted(track); });
    initTools();
    m_finger = m_profile.nodes.finger.in(m_sceneJson);
    if (m_finger) m_finger->setVisible(false);
    initGame();
    return true;
}

void DoctorScene::initTools() {
    for (int i = 0; i < DoctorNodes::kToolCount; ++i) {
        TQSprite* tool = m_profile.nodes.tools[i].in(m_sceneJson);
        m_tools[i] = tool;
        if (!tool) continue;
        tool->setMoveEffect(false);
        tool->setMoveAble(true);
        tool->setEnabled(true);
        // These saved values are what the tool returns to: sendHome and the trigger sequences read
        // the position and z-order, and a plain release restores the scale. Take them before
        // anything moves the tool.
        tool->saveCurrentPosition();
        tool->saveCurrentZOrder();
        tool->saveCurrentScale();
        tool->setOnTouchAble([this](eng::Node* n, TQTouchEvent* e) { return onToolTouchAble(n, e); });
        tool->setOnWillMoveTo([this](eng::Node* n, TQTouchEvent* e) { return onToolWillMoveTo(n, e); });
        tool->setOnTouchEnded([this](eng::Node* n, TQTouchEvent* e) { onToolTouchEnded(n, e); });
    }
    // Tool numbers count from 1 and m_tools from 0, hence the minus one here and elsewhere.
    if (m_tools[kToolSyringe - 1]) initSyringe(m_tools[kToolSyringe - 1]);
}

// ---- the story
// ----------------------------------------------------------------------------------------------------

void DoctorScene::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    // Null spares no tool, so the whole tray is frozen until storyCloseCallBack restores it.
    offOtherTools(nullptr);
    openStory();
}

void DoctorScene::openStory() {
    // Set before the dialog is made, because storyCloseCallBack does nothing while the flag is
    // off, and the fallback below calls it directly.
    m_storyOpen = true;
    if (m_backButton) m_backButton->setEnabled(false, true);
    playByGender(m_profile.storyBoy, m_profile.storyGirl);
    m_story = showModalMiniGameDialog(this, m_profile.story,
                                      [this](eng::Node*, bool, void*) { storyCloseCallBack(); });
    if (!m_story) {
        // Without its dialog the story still ends, so the tools do not stay frozen.
        storyCloseCallBack();
        return;
    }
    m_story->getParent()->setLocalZOrder(kSubDialogZOrder);
    Common::sound.play(Common::kPopup);
    m_story->setCloseTime(m_profile.storyCloseTime);
}

void DoctorScene::storyCloseCallBack() {
    if (!m_storyOpen) return;  // the button, the timer and the back key may all come
    m_storyOpen = false;
    m_story = nullptr;  // its wrapper removes it once closed
    stopBoth(m_profile.storyBoy, m_profile.storyGirl);
    if (m_backButton) m_backButton->setEnabled(true, true);
    restoreOtherTools();
}

void DoctorScene::onKeyReleased(eng::KeyCode key, eng::Event* event) {
    bool back = key == eng::KeyCode::Back || key == eng::KeyCode::Escape;
    if (back && m_storyOpen) {
        // Through the dialog's close button, so the dialog goes too and the close step runs once.
        if (m_story) {
            m_story->onBtnCloseClicked(nullptr, nullptr);
        } else {
            storyCloseCallBack();
        }
        return;
    }
    // An open close-up swallows the back key. makeSubDialog also turns off the dialog's own escape
    // key, so the key neither closes it nor leaves the scene.
    if (back && m_subDialogOpen) return;
    PBase::onKeyReleased(key, event);
}

// ---- freezing and picking
// -----------------------------------------------------------------------------------------

void DoctorScene::offOtherTools(TQSprite* keep) {
    // Only the move flags are cleared, not enabled: judgeFinish and the monitor count enabled
    // tools as still to do, and a frozen tool must stay counted.
    for (TQSprite* tool : m_tools) {
        if (!tool || tool == keep) continue;
        tool->setHorizontalMove(false);
        tool->setVerticalMove(false);
    }
}

// Done tools get their move flags back too, but isToolFree still refuses them because they are
// disabled.
void DoctorScene::restoreOtherTools() {
    for (TQSprite* tool : m_tools) {
        if (!tool) continue;
        tool->setHorizontalMove(true);
        tool->setVerticalMove(true);
    }
}

// Gives 1 for the first slot up to 6 for the last, and 0 for a node that is not in the tray;
// callers use the 0 to refuse the touch.
int DoctorScene::toolNumber(const eng::Node* node) const {
    for (int i = 0; i < DoctorNodes::kToolCount; ++i) {
        if (m_tools[i] == node) return i + 1;
    }
    return 0;
}

// Falls back to the tool itself when it has no tip child, so the result is null only for a null
// tool.
TQBase* DoctorScene::tipOf(TQSprite* tool) const {
    if (!tool) return nullptr;
    TQBase* tip = TQBase::convertToTQBase(tool->getChildByTag(DoctorNodes::kTagTip));
    return tip ? tip : tool;
}

// setPosition and MoveTo work in the parent's space, so the world touch point is converted to it.
eng::Vec2 DoctorScene::touchInParent(const eng::Node* node, const TQTouchEvent* event) const {
    eng::Vec2 world = event->touch->getLocation();
    return node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
}

// Goes through world space because the node may sit deeper than the layout's direct children.
// Gives the zero point when the node, its parent or the layout is missing.
eng::Vec2 DoctorScene::layoutPointOf(const eng::Node* node) const {
    if (!node || !node->getParent() || !m_sceneJson) return {};
    return m_sceneJson->convertToNodeSpace(node->getParent()->convertToWorldSpace(node->getPosition()));
}

void DoctorScene::pointAt(const eng::Node* node) {
    if (!node || !m_tipArrow || !m_tipArrow->getParent()) return;
    eng::Vec2 world = node->getParent()->convertToWorldSpace(node->getPosition());
    showTip(m_tipArrow->getParent()->convertToNodeSpace(world));
}

// True means the caller shows the tip at `where`. The ointment has no fixed target:
// pointAtOpenCrack shows the tip itself, so false keeps the caller from placing it a second time.
bool DoctorScene::pointerFor(int tool, eng::Vec2, eng::Vec2& where) {
    const DoctorNodes& nodes = m_profile.nodes;
    const TQLayoutNode<TQSprite>* target = nullptr;
    switch (tool) {
        case kToolFood:
            target = &nodes.mouth;
            break;
        case kToolSyringe:
            target = &nodes.injectionPos;
            break;
        case kToolNeedle:
            target = &nodes.wound;
            break;
        case kToolMonitor:
            target = &nodes.ecgPos;
            break;
        case kToolOintment:
            pointAtOpenCrack();
            return false;
        default:
            return false;
    }
    TQSprite* node = target->in(m_sceneJson);
    if (!node || !m_tipArrow || !m_tipArrow->getParent()) return false;
    // The monitor points at the place its target has in the layout.
    eng::Vec2 position = tool == kToolMonitor ? node->getSavedPosition() : node->getPosition();
    where = m_tipArrow->getParent()->convertToNodeSpace(node->getParent()->convertToWorldSpace(position));
    return true;
}

bool DoctorScene::onToolTouchAble(eng::Node* node, TQTouchEvent* event) {
    auto* tool = static_cast<TQSprite*>(node);
    int number = toolNumber(node);
    if (!number || !isToolFree(tool)) return false;
    eng::Vec2 touch = touchInParent(node, event);
    // The tool may still be flying home from the last release. Stopping it also drops that
    // flight's final step, which would restore the z-order while the tool is held.
    tool->stopAllActions();
    if (number == kToolSyringe) {
        tool->setScale(1.0f);
        tool->runAction(eng::MoveTo::create(0.1f, touch - kSyringeGrip));
    } else {
        tool->runAction(eng::MoveTo::create(0.1f, touch));
    }
    tool->setLocalZOrder(kPickedZOrder);
    // The picked picture stays on until sendHome or the end of a trigger removes the suffix again.
    tool->loadSpriteTextureAddSuffix("_", "s", false);
    // From here the other tools refuse touches, so one tool at a time is in play.
    offOtherTools(tool);
    Common::sound.play(kClick);
    eng::Vec2 where;
    if (pointerFor(number, touch, where)) showTip(where);
    return true;
}

// The z-order and picture change only on arrival, so the tool stays above the others while it
// flies, and `then` runs last. Anything that stops the tool's actions on the way skips all of
// these steps.
void DoctorScene::sendHome(TQSprite* tool, float duration, bool normalPicture, std::function<void()> then) {
    tool->runAction(eng::Sequence::create(eng::MoveTo::create(duration, tool->getSavedPosition()),
                                          eng::CallFunc::create([tool, normalPicture, then] {
                                              tool->restoreSavedZOrder();
                                              if (normalPicture)
                                                  tool->loadSpriteTextureRemoveSuffix("_", false);
                                              if (then) then();
                                          })));
}

void DoctorScene::onToolTouchEnded(eng::Node* node, TQTouchEvent*) {
    auto* tool = static_cast<TQSprite*>(node);
    int number = toolNumber(node);
    // A tool switched off by its trigger is ignored here, so a late touch end does not stop the
    // sequence that trigger started.
    if (!number || !isToolFree(tool)) return;
    tool->stopAllActions();
    // Picking up the syringe sets its scale to 1, so the saved scale is put back once the tool is
    // home.
    sendHome(tool, 0.2f, true, [tool] { tool->restoreSavedScale(); });
    if (m_profile.releaseHidesPointer) hideTip();
    restoreOtherTools();
    Common::sound.play(kBack);
    onToolReleased(number);
}

bool DoctorScene::onToolWillMoveTo(eng::Node* node, TQTouchEvent* event) {
    auto* tool = static_cast<TQSprite*>(node);
    int number = toolNumber(node);
    // Refused, so a tool that does not act is not dragged either.
    if (!number || !isToolFree(tool)) return false;
    eng::Vec2 touch = touchInParent(node, event);
    // Ends the 0.1 s glide begun at pick-up, which would otherwise keep pulling the tool to the
    // first touch point.
    tool->stopAllActions();
    // Placed before the switch, because the move handlers test the tool's box where the finger is
    // now.
    tool->setPosition(number == kToolSyringe ? touch - kSyringeGrip : touch);
    switch (number) {
        case kToolFood:
            moveFood(tool, event);
            break;
        case kToolSyringe:
            moveSyringe(tool);
            break;
        case kToolThird:
            moveThirdTool(tool, event, touch);
            break;
        case kToolOintment:
            moveOintment(tool, event, touch);
            break;
        case kToolNeedle:
            moveNeedle(tool, event);
            break;
        case kToolMonitor:
            moveMonitor(tool, event);
            break;
        default:
            break;
    }
    return false;  // placed here already
}

// ---- food, needle and monitor triggers
// ------------------------------------------------------------------------------------

void DoctorScene::moveFood(TQSprite* tool, TQTouchEvent* event) {
    TQSprite* mouth = m_profile.nodes.mouth.in(m_sceneJson);
    // The food counts as given when the mouth's position lies inside the tool's box; overlapping
    // edges are not enough.
    if (!mouth || !tool->getContentRectInWorld().containsPoint(mouth->getPositionWorld())) return;
    Common::sound.play(m_profile.foodSound);
    if (m_patient) {
        m_patient->stopAllAnimation();
        m_patient->playAnimation(m_profile.eat.name(), false, kPatientEatTrack);
    }
    onFoodEaten();
    // Once disabled, the tool fails isToolFree, so a further move cannot feed the patient twice.
    tool->setEnabled(false);
    tool->cancelThisTouch(event->touch);
    // The tool stands at the touch point now.
    eng::Vec2 magic = m_profile.foodMagicAtMouth ? layoutPointOf(mouth) : layoutPointOf(tool);
    // With a shrink delay of 1 s the tray opens again after 1 + 0.3 + 0.2 = 1.5 s. The tool flies
    // home at scale 0, so its picture and size change unseen.
    tool->runAction(eng::Sequence::create(
        eng::DelayTime::create(m_profile.foodShrinkDelay), eng::ScaleTo::create(0.3f, 0),
        eng::MoveTo::create(0.2f, tool->getSavedPosition()), eng::CallFunc::create([this, tool, magic] {
            tool->restoreSavedZOrder();
            tool->loadSpriteTextureRemoveSuffix("_", false);
            tool->setScale(1.0f);
            showCorrectOfTool(tool);
            playMagic(magic);
            restoreOtherTools();
            finishToolEffect();
        })));
}

void DoctorScene::moveNeedle(TQSprite* tool, TQTouchEvent* event) {
    TQSprite* wound = m_profile.nodes.wound.in(m_sceneJson);
    // Touching boxes are enough here, unlike the food. This method opens the close-up and sends
    // the needle home without marking it done.
    if (!wound || !meets(tool, wound)) return;
    showSutrueDialog();
    tool->cancelThisTouch(event->touch);
    sendHome(tool, 0.2f, true);
}

void DoctorScene::moveMonitor(TQSprite* tool, TQTouchEvent* event) {
    TQSprite* ecg = m_profile.nodes.ecgPos.in(m_sceneJson);
    if (!ecg || !meets(tool, ecg)) return;
    Common::sound.play(m_profile.monitorSound);
    // Switched off for the whole reading; onECGAnimationCompleted switches it on again after a
    // sick result.
    tool->setEnabled(false);
    tool->cancelThisTouch(event->touch);
    // Bound to the patient's bone while the screen runs; onECGAnimationCompleted unbinds it before
    // the flight home.
    if (m_patient) m_patient->bindNodeToBone(tool, m_profile.ecgBone);
    auto* screen = dynamic_cast<TQSkeletonAnimation*>(tool->getChildByTag(DoctorNodes::kTagScreen));
    bool othersLeft = false;
    // Looks at the slots before the monitor's own: as tool 6 it checks slots 0 to 4. One enabled
    // tool makes the reading sick; missing tools do not count.
    for (int i = 0; i < kToolMonitor - 1; ++i)
        othersLeft = othersLeft || (m_tools[i] && m_tools[i]->isEnabled());
    if (!screen) {
        // Nothing to watch: the monitor reports at once, as its animation's end would.
        TQ_LOG("tool %d has no screen (tag %d)", kToolMonitor, DoctorNodes::kTagScreen);
        onECGAnimationCompleted(othersLeft ? kScreenSickTrack : kScreenHealthyTrack);
        return;
    }
    screen->setVisible(true);
    screen->setCompleteListener([this](int track, int) { onECGAnimationCompleted(track); });
    if (othersLeft) {
        screen->playAnimation(m_profile.nodes.screenSick.name(), false, kScreenSickTrack);
        Common::sound.play(kSick);
    } else {
        screen->playAnimation(m_profile.nodes.screenHealthy.name(), false, kScreenHealthyTrack);
        Common::sound.play(kHealthy);
    }
}

// The track carries the result chosen in moveMonitor, so the tools are not counted again. Ends on
// other tracks are ignored.
void DoctorScene::onECGAnimationCompleted(int track) {
    TQSprite* tool = m_tools[kToolMonitor - 1];
    if (!tool || (track != kScreenSickTrack && track != kScreenHealthyTrack)) return;
    auto* screen = dynamic_cast<TQSkeletonAnimation*>(tool->getChildByTag(DoctorNodes::kTagScreen));
    if (screen) screen->setCompleteListener(nullptr);  // one report per use
    if (m_patient) m_patient->removeBindNode(tool);
    bool healthy = track == kScreenHealthyTrack;
    // The monitor shrinks to nothing on the way, the report step changes it while it is invisible,
    // and then it grows back. That takes 0.2 + 0.5 = 0.7 s when healthy and 0.4 s when sick.
    auto* back = eng::Spawn::create(eng::MoveTo::create(0.2f, tool->getSavedPosition()),
                                    eng::ScaleTo::create(0.2f, 0));
    auto* report = eng::CallFunc::create([this, tool, screen, healthy] {
        if (screen) screen->setVisible(false);
        tool->restoreSavedZOrder();
        tool->loadSpriteTextureRemoveSuffix("_", false);
        if (healthy) {
            showCorrectOfTool(tool);
            TQSprite* ecg = m_profile.nodes.ecgPos.in(m_sceneJson);
            if (ecg) playMagic(layoutPointOf(ecg));
        } else {
            // After a sick reading the monitor can be used again. It stays enabled, so judgeFinish
            // cannot pass until a healthy reading marks it done.
            tool->setEnabled(true);
        }
        restoreOtherTools();
        if (healthy) finishToolEffect();
    });
    tool->stopAllActions();
    tool->runAction(eng::Sequence::create(back, report, eng::ScaleTo::create(healthy ? 0.5f : 0.2f, 1)));
}

// ---- done marks and the healed patient
// ------------------------------------------------------------------------------------

void DoctorScene::showCorrectOfTool(TQSprite* tool) {
    int number = toolNumber(tool);
    // This is what marks a tool as done: judgeFinish looks only at the enabled flag, so it must be
    // off before the check runs.
    tool->setEnabled(false);
    tool->setGrayEnabled(true, true);
    TQSprite* hook = number ? m_profile.nodes.hooks[number - 1].in(m_sceneJson) : nullptr;
    if (!hook) {
        judgeFinish();
        return;
    }
    // The check waits until the mark has grown for 1 s, so the last mark is seen in full before
    // the patient turns happy. Without a hook the check runs at once.
    hook->runAction(eng::Sequence::create(eng::ScaleTo::create(1.0f, 1),
                                          eng::CallFunc::create([this] { judgeFinish(); })));
}

// Every finished tool ends up here, but only the call that finds no enabled tool goes on. m_healed
// then stops later calls from starting the ending again.
void DoctorScene::judgeFinish() {
    if (m_healed) return;
    for (TQSprite* tool : m_tools) {
        if (tool && tool->isEnabled()) return;
    }
    m_healed = true;
    playByGender(m_profile.happyBoy, m_profile.happyGirl);
    if (m_patient) {
        m_patient->stopAllAnimation();
        // When the animation starts, its end reaches onPatientAnimationCompleted through the
        // listener set in init.
        if (m_patient->playAnimation(m_profile.happy.name(), false, kPatientHappyTrack)) return;
    }
    // Without the happy animation the game still ends.
    onPatientAnimationCompleted(kPatientHappyTrack);
}

void DoctorScene::finishToolEffect() {
    playByGender(m_profile.doneBoy, m_profile.doneGirl);
    Common::sound.play(kFinish);
}

// Gets the end of every patient animation and sorts by track. The m_healed test keeps a late end
// of eating from putting the idle over the happy animation; isGameCompleted lets the win run once.
void DoctorScene::onPatientAnimationCompleted(int track) {
    // The layout's own idle loop ends a pass on track 0 too; only the end of eating brings the idle back.
    bool ate = m_patient && m_patient->getPlayingAnimationName(track) == m_profile.eat.name();
    if (track == kPatientEatTrack && ate && !m_healed) {
        m_patient->playAnimation(m_profile.idle.name(), true, kPatientIdleTrack);
    } else if (track == kPatientHappyTrack && m_healed && !isGameCompleted()) {
        Common::sound.play(kWin);
        completGame(1.0f);
        if (m_sceneJson) {
            // The middle of the visible area in scene space: origin (0, 60) and size 1280 by 600
            // give (640, 360). It then goes through world space into the layout, the particle's
            // parent.
            eng::Vec2 centre = m_visibleOrigin + eng::Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2);
            GXUtil::playTinyFinishParticle(m_sceneJson, MiniGameFiles::kDivergencyParticle.path(),
                                           m_sceneJson->convertToNodeSpace(convertToWorldSpace(centre)));
        }
    }
}

// ---- small helpers
// ------------------------------------------------------------------------------------------------

HXModalDialog* DoctorScene::makeSubDialog(const TQLayoutFile& file, TQLayerJson*& layout) {
    // On failure both the result and `layout` are null, so a caller can test either one.
    layout = TQLayerJson1x::create(file.path());
    HXModalDialog* dialog = layout ? HXModalDialog::create(layout, false) : nullptr;
    if (!dialog || !m_sceneJson) {
        TQ_LOG("no close-up dialog %s", file.path());
        layout = nullptr;
        return nullptr;
    }
    // A layer ignores its anchor by default; with that off, the anchor of one half puts the
    // layout's middle at the window's middle.
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint({0.5f, 0.5f});
    layout->setPosition(m_winSize.width / 2, m_winSize.height / 2);
    dialog->setKeyEscapeClose(false);
    m_sceneJson->addChild(dialog, kSubDialogZOrder);
    // The dialog is built ahead and starts closed. showSubDialog opens it, and closeSubDialog
    // closes it in the same way.
    dialog->close(-1);
    return dialog;
}

// The dialog must not be null here, so check what makeSubDialog returned first. The flag set at
// the end makes onKeyReleased swallow the back key.
void DoctorScene::showSubDialog(HXModalDialog* dialog) {
    dialog->show(HXModalDialogAnimationType::Grow);
    Common::sound.play(Common::kPopup);
    m_subDialogOpen = true;
}

// The flag is cleared even without a dialog, so the back key works again either way.
void DoctorScene::closeSubDialog(HXModalDialog* dialog) {
    if (dialog) dialog->close(-1);
    m_subDialogOpen = false;
}

void DoctorScene::playMagic(eng::Vec2 layoutPoint) {
    if (m_sceneJson)
        GXUtil::playTinyFinishParticle(m_sceneJson, MiniGameFiles::kMagicParticle.path(), layoutPoint);
}

// Plays the stroke three times and then removes the guide. The zero-length move back happens while
// it is hidden, so each stroke starts from the same point. With a 1 s stroke and no delay this
// lasts 3 x 1.5 = 4.5 s.
void DoctorScene::playGuide(TQSprite*& guide, float delay, eng::Vec2 stroke, float duration) {
    if (!guide) return;
    guide->setVisible(true);
    auto* once = eng::Sequence::create(eng::MoveBy::create(duration, stroke), eng::Hide::create(),
                                       eng::DelayTime::create(0.5f), eng::Show::create(),
                                       eng::MoveBy::create(0, -stroke));
    // The callback holds the caller's pointer by reference, so that variable must outlive the
    // action: pass a member, not a local.
    guide->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::Repeat::create(once, 3),
                                           eng::CallFunc::create([this, &guide] { removeGuide(guide); })));
}

// Clears the caller's pointer before the node goes, so a second call, or the end of playGuide
// after an early removal, finds null and does nothing.
void DoctorScene::removeGuide(TQSprite*& guide) {
    if (!guide) return;
    TQSprite* removed = guide;
    guide = nullptr;
    removed->stopAllActions();
    removed->removeFromParent();
}

// The crack leaves the open list at once, so when the fade ends 1 s later the tip can only move to
// one that is still open.
void DoctorScene::strikeCrack(TQSprite* crack) {
    GXUtil::removeChiledOfVector(m_openCracks, crack);
    crack->setEnabled(false);
    crack->runAction(eng::Sequence::create(eng::FadeOut::create(1.0f),
                                           eng::CallFunc::create([this] { pointAtOpenCrack(); })));
}

// With no crack left the tip is not moved, and the random pick never sees an empty list.
void DoctorScene::pointAtOpenCrack() {
    if (!m_openCracks.empty()) pointAt(GXUtil::getRandomChildOfVector(m_openCracks));
}

void DoctorScene::playByGender(const TQSoundKey& boy, const TQSoundKey& girl) {
    Common::sound.play(
        MiniGame::voiceOf(boy, girl, MiniGame::validPetTag(getPetTag(), m_profile.layout.owner())));
}

// Stops both voices, so the caller need not know which one playByGender chose.
void DoctorScene::stopBoth(const TQSoundKey& boy, const TQSoundKey& girl) {
    Common::sound.stop(boy);
    Common::sound.stop(girl);
}
