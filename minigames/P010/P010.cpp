// The dolphin doctor: set-up, the X-ray window and the ointment on the scratches.
#include "minigames/P010/P010.h"

#include <algorithm>

#include "app/CommonSound.h"
#include "app/PLoader.h"
#include "kit/TQLayer.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/GXUtil.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/RenderTexture.h"

// Binds the dolphin's layout nodes, then runs two tools: the X-ray window that finds the break and
// the ointment that covers the scratches. initGame gathers the open scratches and prepares the
// bandage and the X-ray texture. Each move of the third tool shifts the cover and redraws that
// texture; once the tool's tip reaches the break, control passes to the bone dialog, and the tool
// effect is finished only after the later steps. The ointment ends by itself when m_openCracks is
// empty. Later steps test the node pointers kept here, since any of them may be null.
const TQLayoutFile P010::kLayout{"game/json/P010.json", "P010"};
const DoctorNodes P010::kNodes{kLayout, "dolphin_", "ecgScreen"};
const TQNodeAnimation P010::kIdle{kNodes.patient, "aniIdle"};
const TQNodeAnimation P010::kEat{kNodes.patient, "aniEat"};
const TQNodeAnimation P010::kHappy{kNodes.patient, "aniHappy"};
const std::array<TQLayoutNode<TQSprite>, 3> P010::kCracks{
    {{kLayout, "crack_01"}, {kLayout, "crack_02"}, {kLayout, "crack_03"}}};
const TQLayoutNode<TQSprite> P010::kFracture{kLayout, "tip"};
const TQLayoutNode<TQSprite> P010::kXrayCover{kLayout, "XrayCover"};
const TQLayoutNode<TQSprite> P010::kSkeletonPicture{kLayout, "dolphinSkeleton"};
const _dialog::Layout P010::kStory{"game/json/P010_StoryDialog.json", "P010", 1};

namespace {

const TQSoundKey kStoryBoy{"P010:voice02_boy"};
const TQSoundKey kStoryGirl{"P010:voice02_girl"};
const TQSoundKey kDoneBoy{"P010:voice01_boy"};
const TQSoundKey kDoneGirl{"P010:voice01_girl"};
const TQSoundKey kHappyBoy{"P010:voice03_boy"};
const TQSoundKey kHappyGirl{"P010:voice03_girl"};
const TQSoundKey kFoodSound{"P010:sfx_01"};
const TQSoundKey kMonitorSound{"P010:sfx_04"};
const TQSoundKey kOintmentSound{"P010:sfx_06"};
const TQSoundKey kXraySound{"P010:sfx_07"};
const TQSoundKey kFoundSound{"P010:sfx_08"};

const char* const kCrackBones[] = {"scratch01", "scratch02", "scratch03"};
const eng::Vec2 kCoverAway{-500, -500};
const eng::Vec2 kCoverOnPick{300, 300};

// Stays below the handles and sound keys it takes, because objects with dynamic initialisation in
// one source file are built from top to bottom.
const DoctorProfile kProfile{P010::kLayout, P010::kNodes,  P010::kStory, 5.0f,       kStoryBoy,
                             kStoryGirl,    kDoneBoy,      kDoneGirl,    kHappyBoy,  kHappyGirl,
                             kFoodSound,    kMonitorSound, P010::kIdle,  P010::kEat, P010::kHappy,
                             "injection",   "ECG_Pos",     0.3f,         true,       true};

PLoader gLoader(GameNumber::P010, P010::createScene, nullptr);

}  // namespace

P010::P010() : DoctorScene(kProfile) {}

eng::Scene* P010::createScene(void* parameter) {
    return createSceneOf<P010>(parameter);
}

void P010::initGame() {
    if (TQSprite* fracture = kFracture.in(m_sceneJson)) fracture->setEnabled(true);
    if (m_patient) {
        if (TQSprite* wound = kNodes.wound.in(m_sceneJson)) m_patient->bindNodeToBone(wound, "wound");
        if (TQSprite* injection = kNodes.injectionPos.in(m_sceneJson))
            m_patient->bindNodeToBone(injection, "injection");
    }
    // The index pairs a scratch with its bone, so kCracks[1] goes on "scratch02" even when the
    // first scratch is absent from the layout and was skipped.
    for (size_t i = 0; i < kCracks.size(); ++i) {
        TQSprite* crack = kCracks[i].in(m_sceneJson);
        if (!crack) continue;
        crack->setEnabled(true);
        m_openCracks.push_back(crack);
        if (m_patient) m_patient->bindNodeToBone(crack, kCrackBones[i]);
    }
    initBandage();
    initRenderThings();
}

// Leaves m_xray null if the picture is missing or the texture cannot be made; the users of m_xray
// test for that.
void P010::initRenderThings() {
    m_cover = kXrayCover.in(m_sceneJson);
    if (m_cover) m_cover->saveCurrentPosition();
    m_skeletonPicture = kSkeletonPicture.in(m_sceneJson);
    if (!m_skeletonPicture) return;
    // Drawn only where the cover already is: the skeleton shows through the window and nowhere else.
    m_skeletonPicture->setBlendFunc({eng::gl::kDstAlpha, eng::gl::kZero});
    m_skeletonPicture->setVisible(false);
    eng::Size size = m_skeletonPicture->getContentSize();
    m_xray = eng::RenderTexture::create(int(size.width), int(size.height));
    if (!m_xray) return;
    // The texture takes the picture's own place, so the skeleton drawn into it appears where the
    // layout put it.
    m_xray->setPosition(m_skeletonPicture->getPosition());
    m_xray->setVisible(false);
    m_sceneJson->addChild(m_xray, 2);
}

// The cover goes first, to lay its alpha into the cleared texture. The skeleton's blend then
// multiplies by that alpha and drops what was there: alpha 0 leaves nothing, 0.5 leaves the
// skeleton at half strength, and the cover's own colours vanish.
void P010::render() {
    if (!m_xray || !m_cover || !m_skeletonPicture) return;
    m_xray->beginWithClear(0, 0, 0, 0);
    // Both pictures show only through the window's drawing, not in the scene.
    bool coverShown = m_cover->isVisible();
    m_cover->setVisible(true);
    m_xray->drawNode(m_cover);
    m_cover->setVisible(coverShown);
    eng::Vec2 placed = m_skeletonPicture->getPosition();
    eng::Size size = m_skeletonPicture->getContentSize();
    // Texture coordinates start at its corner, so the picture is centred for the draw: a 400 by
    // 200 picture goes to (200, 100).
    m_skeletonPicture->setPosition(size.width / 2, size.height / 2);
    m_skeletonPicture->setVisible(true);
    m_xray->drawNode(m_skeletonPicture);
    m_skeletonPicture->setVisible(false);
    // Put back because moveThirdTool tests the tip against the picture's place in the scene.
    m_skeletonPicture->setPosition(placed);
    m_xray->end();
}

// For the X-ray tool this only moves the cover and returns false with where untouched; the other
// tools keep the base class's answer.
bool P010::pointerFor(int tool, eng::Vec2 touch, eng::Vec2& where) {
    if (tool == kToolThird) {
        if (m_cover) m_cover->setPosition(touch + kCoverOnPick);
        return false;
    }
    return DoctorScene::pointerFor(tool, touch, where);
}

void P010::onToolReleased(int tool) {
    if (tool != kToolThird) return;
    m_xraySound = false;
    if (m_xray) m_xray->setVisible(false);
    if (m_cover) m_cover->setPosition(kCoverAway);
    Common::sound.stop(kXraySound);
}

// ---- the X-ray window
// ---------------------------------------------------------------------------------------------

void P010::moveThirdTool(TQSprite* tool, TQTouchEvent* event, eng::Vec2 touch) {
    // The cover is drawn into the texture at its own position, so the offset turns a layout point
    // into a texture point: a touch at (600, 300) puts it at (185, 260).
    if (m_cover) m_cover->setPosition(touch - kCoverOffset);
    if (m_xray) {
        m_xray->setVisible(true);
        render();
    }
    TQBase* tip = tipOf(tool);
    // The flag lets the sound start once per drag, at the first overlap, and not again on each
    // move. Release or finding the break clears it.
    if (m_skeletonPicture && !m_xraySound &&
        tip->getContentRectInWorld().intersectsRect(m_skeletonPicture->getContentRectInWorld())) {
        m_xraySound = true;
        Common::sound.play(kXraySound);
    }
    TQSprite* fracture = kFracture.in(m_sceneJson);
    if (fracture && fracture->isEnabled() &&
        tip->getContentRectInWorld().containsPoint(fracture->getPositionWorld()))
        foundFracture(tool, event);
}

// Takes the tool out of the player's hand before the blink, and disables the fracture at once so
// that later moves cannot find it again.
void P010::foundFracture(TQSprite* tool, TQTouchEvent* event) {
    TQSprite* fracture = kFracture.in(m_sceneJson);
    m_xraySound = false;
    Common::sound.stop(kXraySound);
    Common::sound.play(kFoundSound);
    tool->setEnabled(false);
    tool->cancelThisTouch(event->touch);
    // MoveTo works in the parent's coordinates, so the world point is converted first.
    eng::Vec2 onFracture = tool->getParent()->convertToNodeSpace(fracture->getPositionWorld());
    tool->runAction(eng::MoveTo::create(0.1f, onFracture));
    if (m_cover) m_cover->setPosition(layoutPointOf(fracture) - kCoverOffset);
    fracture->setEnabled(false);
    // The dialog waits for the one-second blink; the window is hidden and the tool sent home in
    // the same callback.
    fracture->runAction(
        eng::Sequence::create(eng::Blink::create(1.0f, 5), eng::CallFunc::create([this, tool] {
                                  showBoneDialog();
                                  if (m_xray) m_xray->setVisible(false);
                                  sendHome(tool, 0.2f, true);
                              })));
}

// ---- the ointment
// -------------------------------------------------------------------------------------------------

void P010::moveOintment(TQSprite* tool, TQTouchEvent* event, eng::Vec2) {
    TQBase* tip = tipOf(tool);
    // A copy: a covered scratch is struck from the list.
    std::vector<TQSprite*> open = m_openCracks;
    for (TQSprite* crack : open) {
        eng::Node* ointment = crack->getChildByTag(kTagOintment);
        TQBase* layer = TQBase::convertToTQBase(ointment);
        if (!crack->isEnabled() || !layer ||
            !layer->getContentRectInWorld().intersectsRect(tip->getContentRectInWorld()))
            continue;
        if (!Common::sound.isPlaying(kOintmentSound)) Common::sound.play(kOintmentSound);
        // Counted in an int, so a layer drawn nearly opaque does not wrap round to clear.
        int opacity = std::min(int(ointment->getOpacity()) + kOintmentStep, 255);
        ointment->setOpacity(uint8_t(opacity));
        if (opacity >= 250) closeCrack(crack, ointment);
    }
    // Disabling the tool below makes the ending run once. If the list was empty from the start,
    // the first move already ends the tool.
    if (!m_openCracks.empty() || !tool->isEnabled()) return;
    tool->cancelThisTouch(event->touch);
    sendHome(tool, 0.2f, true);
    tool->setEnabled(false);
    showCorrectOfTool(tool);
    playMagic(layoutPointOf(tool));
    restoreOtherTools();
    finishToolEffect();
}

// The scratch is struck without waiting for the one-second fade of its ointment.
void P010::closeCrack(TQSprite* crack, eng::Node* ointment) {
    ointment->runAction(eng::FadeOut::create(1.0f));
    strikeCrack(crack);
}
