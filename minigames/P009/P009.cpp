// The whale doctor: set-up, the sea, the forceps' trigger and the ointment on the cracks.
#include "minigames/P009/P009.h"

#include <algorithm>

#include "app/CommonSound.h"
#include "app/PLoader.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/GXUtil.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/PhysicsLoader.h"
#include "minigames/common/PhysicsWorld.h"
#include "platform/engine/actions/Actions.h"

// The order of these definitions matters: objects in one file are initialised from top to bottom,
// and the nodes, animations and profile below are built from the ones above them.
const TQLayoutFile P009::kLayout{"game/json/P009.json", "P009"};
const DoctorNodes P009::kNodes{kLayout, "whale", "ecgScreen"};
const TQNodeAnimation P009::kIdle{kNodes.patient, "aniIdle"};
const TQNodeAnimation P009::kShake{kNodes.patient, "aniYao"};
const TQNodeAnimation P009::kLaugh{kNodes.patient, "aniXiao"};
const std::array<TQLayoutNode<TQSprite>, 2> P009::kCracks{{{kLayout, "crack_01"}, {kLayout, "crack_02"}}};
const TQLayoutNode<TQSprite> P009::kRedMouth{kLayout, "red_01"};
const TQLayoutNode<TQSprite> P009::kRedPlug{kLayout, "red_02"};
const TQLayoutNode<TQSprite> P009::kPlugMark{kLayout, "plug"};
const _dialog::Layout P009::kStory{"game/json/P009_StoryDialog.json", "P009", 1};
const TQFile P009::kBodies{"game/P009/P009Maze.plist", TQAssetKind::PhysicsBodies};

namespace {

const TQSoundKey kStoryBoy{"P009:voice01_boy"};
const TQSoundKey kStoryGirl{"P009:voice01_girl"};
const TQSoundKey kDoneBoy{"P009:voice02_boy"};
const TQSoundKey kDoneGirl{"P009:voice02_girl"};
const TQSoundKey kHappyBoy{"P009:voice03_boy"};
const TQSoundKey kHappyGirl{"P009:voice03_girl"};
const TQSoundKey kFoodSound{"P009:sfx_01"};
const TQSoundKey kMonitorSound{"P009:sfx_04"};
const TQSoundKey kOintmentSound{"P009:sfx_06"};
const TQSoundKey kSea{"BGM:ocean"};

// Both lists run parallel to the loop in initGame: entry i is the bone for crack i, and for the
// red mark of the mouth (0) or the plug (1).
const char* const kCrackBones[] = {"scratch_01", "scratch_02"};
const char* const kRedBones[] = {"red_01", "red_02"};

const DoctorProfile kProfile{P009::kLayout, P009::kNodes,  P009::kStory, 4.0f,         kStoryBoy,
                             kStoryGirl,    kDoneBoy,      kDoneGirl,    kHappyBoy,    kHappyGirl,
                             kFoodSound,    kMonitorSound, P009::kIdle,  P009::kShake, P009::kLaugh,
                             "injection",   "ECG_Pos",     0.0f,         false,        false};

PLoader gLoader(GameNumber::P009, P009::createScene, nullptr);

}  // namespace

P009::P009() : DoctorScene(kProfile) {}

// The physics world goes before the nodes it holds; the tick that steps it went with the scene's schedules.
P009::~P009() = default;

eng::Scene* P009::createScene(void* parameter) {
    return createSceneOf<P009>(parameter);
}

void P009::initGame() {
    // Loads only the shapes and notes whether that worked; the world itself is made later, with
    // the maze dialog, which reads that note.
    initPhysic();
    for (size_t i = 0; i < kCracks.size(); ++i) {
        TQSprite* crack = kCracks[i].in(m_sceneJson);
        if (crack) {
            // This list decides when the ointment is finished. A crack missing from the layout
            // never enters it and so cannot hold up the end.
            m_openCracks.push_back(crack);
            crack->setEnabled(true);
            if (m_patient) m_patient->bindNodeToBone(crack, kCrackBones[i]);
            for (eng::Node* child : crack->getChildren()) {
                // On a patch, enabled means not yet covered: cureScratch works on enabled patches
                // and disables each one when it is opaque enough.
                if (TQBase* patch = TQBase::convertToTQBase(child)) patch->setEnabled(true);
            }
        }
        TQSprite* red = (i == 0 ? kRedMouth : kRedPlug).in(m_sceneJson);
        if (red && m_patient) m_patient->bindNodeToBone(red, kRedBones[i]);
    }
    if (m_patient) {
        if (TQSprite* plug = kPlugMark.in(m_sceneJson)) m_patient->bindNodeToBone(plug, "saizi");
        if (TQSprite* injection = kNodes.injectionPos.in(m_sceneJson))
            m_patient->bindNodeToBone(injection, "injection");
    }
    // An interval of 0 runs it every frame. P009::plugOut unschedules it by this same key, so the
    // two strings must stay equal.
    schedule([this](float dt) { tick(dt); }, 0, "tick");
}

void P009::initPhysic() {
    m_bodiesLoaded = PhysicsLoader::getInstance()->addShapesWithFile(kBodies.path());
    // A different ratio is only logged; the bodies are still placed with kPtmRatio.
    if (m_bodiesLoaded && PhysicsLoader::getInstance()->getPtmRatio() != kPtmRatio) {
        TQ_LOG("%s has %g points per metre; the maze places its bodies at %g", kBodies.path(),
               PhysicsLoader::getInstance()->getPtmRatio(), kPtmRatio);
    }
}

void P009::tick(float dt) {
    // There is no world until the maze dialog has been built, so earlier ticks do nothing.
    if (m_physics) m_physics->update(dt);
}

void P009::onEnterTransitionDidFinish() {
    DoctorScene::onEnterTransitionDidFinish();
    schedule([this](float dt) { normalWaveVoice(dt); }, 0, "normalWaveVoice");
}

void P009::normalWaveVoice(float dt) {
    // The timer starts at zero, so the sea is played on the first frame and again about every ten
    // seconds. It is set back to the full interval, so a late frame's overrun is not carried over.
    m_waveTimer -= dt;
    if (m_waveTimer > 0) return;
    m_waveTimer = kWaveInterval;
    MiniGame::replayLoop(kSea);  // a looping row: played again, it would otherwise stack another copy
}

bool P009::pointerFor(int tool, eng::Vec2 touch, eng::Vec2& where) {
    if (tool == kToolThird) {
        TQSprite* red = kRedPlug.in(m_sceneJson);
        // The plug's mark moves with a bone of the whale, so its place is taken in world space and
        // converted to the space of the arrow's parent. False means there is no place to point at.
        if (!red || !m_tipArrow || !m_tipArrow->getParent()) return false;
        where = m_tipArrow->getParent()->convertToNodeSpace(red->getPositionWorld());
        return true;
    }
    return DoctorScene::pointerFor(tool, touch, where);
}

void P009::onFoodEaten() {
    // The red of the mouth stays for half a second after the food, then fades over another half.
    if (TQSprite* red = kRedMouth.in(m_sceneJson))
        red->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f), eng::FadeOut::create(0.5f)));
}

void P009::moveThirdTool(TQSprite* tool, TQTouchEvent*, eng::Vec2) {
    TQSprite* red = kRedPlug.in(m_sceneJson);
    TQBase* tip = tipOf(tool);
    // The tip of the forceps has to touch the plug's mark; the rest of the tool does not count.
    if (!red || !tip->getContentRectInWorld().intersectsRect(red->getContentRectInWorld())) return;
    showMazeDialog();
    tool->setEnabled(false);  // it waits where it is until the plug is out
}

// ---- the ointment
// -------------------------------------------------------------------------------------------------

void P009::moveOintment(TQSprite* tool, TQTouchEvent* event, eng::Vec2) {
    TQBase* tip = tipOf(tool);
    // A copy: closing a crack strikes it from the list.
    std::vector<TQSprite*> open = m_openCracks;
    // The whole crack is tested first and its patches only inside cureScratch. One move can treat
    // both cracks if the tip overlaps both.
    for (TQSprite* crack : open) {
        if (crack->getContentRectInWorld().intersectsRect(tip->getContentRectInWorld()))
            cureScratch(tool, crack);
    }
    // ointmentDone disables the tool, so the enabled test keeps later moves from finishing it a
    // second time.
    if (m_openCracks.empty() && tool->isEnabled()) ointmentDone(tool, event);
}

// Each call covers at most one patch, the first uncovered one under the tip, by 10 steps of
// opacity. A patch that starts clear therefore needs 25 calls to reach 250, where it counts as
// covered. Once no enabled patch is left, the crack closes.
void P009::cureScratch(TQSprite* tool, TQSprite* crack) {
    TQBase* tip = tipOf(tool);
    for (eng::Node* child : crack->getChildren()) {
        TQBase* patch = TQBase::convertToTQBase(child);
        if (!patch || !patch->isEnabled() ||
            !patch->getContentRectInWorld().intersectsRect(tip->getContentRectInWorld()))
            continue;
        if (!Common::sound.isPlaying(kOintmentSound)) Common::sound.play(kOintmentSound);
        // Counted in an int: an opacity near the top must not wrap round to nearly clear.
        int opacity = std::min(int(child->getOpacity()) + kPatchStep, 255);
        child->setOpacity(uint8_t(opacity));
        if (opacity >= 250) patch->setEnabled(false);
        break;
    }
    // Looks at all patches again, not only the one just touched. Children that are not a TQBase
    // have no enabled flag to read and do not keep the crack open.
    for (eng::Node* child : crack->getChildren()) {
        TQBase* patch = TQBase::convertToTQBase(child);
        if (patch && patch->isEnabled()) return;
    }
    closeCrack(crack);
}

// Leaves the list first, so the caller sees at once whether any crack is still open, while the
// fade goes on for a second.
void P009::closeCrack(TQSprite* crack) {
    strikeCrack(crack);
    for (eng::Node* child : crack->getChildren())
        child->runAction(eng::FadeOut::create(1.0f));
}

void P009::ointmentDone(TQSprite* tool, TQTouchEvent* event) {
    finishToolEffect();
    // Taken before the tool is sent home, so the magic plays where the ointment was last used.
    eng::Rect rect = tool->getContentRectInWorld();
    playMagic(m_sceneJson->convertToNodeSpace({rect.getMidX(), rect.getMidY()}));
    // Ends the finger's hold on the tool, which would otherwise compete with the move home.
    tool->cancelThisTouch(event->touch);
    sendHome(tool, 0.2f, true);
    tool->setEnabled(false);
    showCorrectOfTool(tool);
    restoreOtherTools();
}
