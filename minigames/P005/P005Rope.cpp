// P005: the throw, the ring on the rope, the pull and the end of a pull.
#include <cmath>

#include "app/CommonSound.h"
#include "kit/TQLayer.h"
#include "kit/TQLayerJson.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/P005/P005.h"
#include "minigames/P005/P005Sounds.h"
#include "minigames/P005/_pet005.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"

using namespace P005Sounds;

namespace {

// The 02 suffix changes sides between the two pairs: it is the left-hand clip for a throw and the
// right-hand one for a pull.
const TQSkeletonAnimationName kThrowRight{P005::kBackView, "aniRen"};
const TQSkeletonAnimationName kThrowLeft{P005::kBackView, "aniRen02"};
const TQSkeletonAnimationName kPullLeft{P005::kBackView, "aniLa"};
const TQSkeletonAnimationName kPullRight{P005::kBackView, "aniLa02"};
constexpr const char* kCircle = "aniCircle";
constexpr const char* kRingKey = "P005.updateCorkHoop";
constexpr const char* kFollowOffsetKey = "P005.updateSavePetPositionWithOffset";
constexpr float kRadToDeg = 57.29578f;
constexpr float kNoLength = 0.001f;

}  // namespace

// atan2 measures counterclockwise from the x axis, and subtracting from 90 turns that into a
// clockwise angle from straight up. A target directly above gives 0, one directly to the right 90,
// one directly to the left -90.
float P005::ropeRotation(const eng::Vec2& target, const eng::Vec2& base) {
    eng::Vec2 d = target - base;
    return 90 - std::atan2(d.y, d.x) * kRadToDeg;
}

// With the base at (0, 0) and the tip at (30, 40) the length is 50, so the tip moves on by 45/50
// of the line to (57, 76). The length check avoids dividing by zero on a fully reeled-in rope.
eng::Vec2 P005::ringPosition(const eng::Vec2& base, const eng::Vec2& tip) {
    eng::Vec2 d = tip - base;
    float length = d.length();
    if (length < kNoLength) return {tip.x, tip.y + kRingBeyondTip};
    return tip + d * (kRingBeyondTip / length);
}

eng::Vec2 P005::getLineWorld() const {
    return _DL::node_world_vec(m_line);
}

eng::Vec2 P005::getJointWorld() const {
    return _DL::node_world_vec(m_joint);
}

// The rope's user reference is the link between rope and animal: the tap or the catch sets it,
// boarding clears it, and null means the rope is empty.
_pet005* P005::getPetOnLine() const {
    return m_line ? dynamic_cast<_pet005*>(m_line->getUserRef()) : nullptr;
}

// ---- throwing
// -----------------------------------------------------------------------------------------------------

bool P005::onSwimLayerTouchAble(TQTouchEvent* event) {
    // Leaving idle at once, before the delayed throw starts, makes this check reject a second tap
    // during the delay too. Overlapping animals are settled by the highest z-order.
    if (m_state != kIdle || !event->touch) return false;
    eng::Vec2 touch = event->touch->getLocation();
    _pet005* touched = nullptr;
    for (_pet005* pet : m_swimPets) {
        if (pet->isTouchBy(touch) && (!touched || pet->getLocalZOrder() > touched->getLocalZOrder()))
            touched = pet;
    }
    m_line->setUserRef(nullptr);
    m_state = kThrowing;
    eng::Vec2 target = touch;
    if (touched) {
        target = touched->getLineMoveToWV2();
        // The target was just read from the head's position, so the animal must stop travelling
        // now or the rope would arrive where it used to be.
        touched->stopSwimming();
        m_line->setUserRef(touched);
    }
    runAction(eng::Sequence::create(eng::DelayTime::create(kThrowDelay),
                                    eng::CallFunc::create([this, target, touched] {
                                        if (touched)
                                            lineOut(target);
                                        else
                                            l_Out(target);
                                    })));
    if (m_mainPet)
        m_mainPet->playAnimation((target.x >= getLineWorld().x ? kThrowRight : kThrowLeft).name(), false, 0);
    Common::sound.play(kThrow);
    Common::sound.play(MiniGame::voiceOf(kThrowBoy, kThrowGirl, getPetTag()));
    return false;
}

void P005::aimLine(const eng::Vec2& target) {
    m_line->setRotation(ropeRotation(target, getLineWorld()));
}

// Flies the rope out at a fixed speed by stretching it: 256 points take half a second, and a rope
// with a natural height of 128 ends at scale 2. The flag picks the ending, a sure catch for a
// tapped animal or a search at the tip for open water.
void P005::throwLine(const eng::Vec2& target, bool atPet) {
    aimLine(target);
    if (m_ring) m_ring->setVisible(true);
    // An interval of 0 runs this on each frame, which keeps the ring ahead of the tip as the rope
    // changes length.
    schedule([this](float dt) { updateCorkHoop(dt); }, 0, kRingKey);
    float distance = target.distance(getLineWorld());
    m_line->stopAllActions();
    m_line->runAction(eng::Sequence::create(
        eng::ScaleTo::create(distance / kRopeOutSpeed, 1, distance / m_lineHeight),
        eng::CallFunc::create([this, atPet] { atPet ? lineOutEndCallBack() : l_OutEndCallBack(); })));
}

void P005::lineOut(const eng::Vec2& target) {
    throwLine(target, true);
}

void P005::l_Out(const eng::Vec2& target) {
    throwLine(target, false);
}

void P005::updateCorkHoop(float) {
    if (m_ring)
        m_ring->setPosition(m_sceneJson->convertToNodeSpace(ringPosition(getLineWorld(), getJointWorld())));
}

void P005::stowRing() {
    unschedule(kRingKey);
    if (!m_ring) return;
    m_ring->setVisible(false);
    m_ring->setPosition(m_sceneJson->convertToNodeSpace(getLineWorld()));
}

void P005::lineOutEndCallBack() {
    if (_pet005* pet = getPetOnLine()) pet->playAnimation(kCircle, true, 0);
    stowRing();
    // Puts the rope below kSwimmerZOrder for the pull; lineBackEndCallBack restores its usual
    // depth.
    m_line->setLocalZOrder(kRopePullingZOrder);
    schedule([this](float dt) { updateSavePetPosition(dt); }, 0, kFollowKey);
    lineBack();
    Common::sound.play(kSplash);
}

void P005::playPull(const eng::Vec2& tip) {
    if (m_mainPet)
        m_mainPet->playAnimation((tip.x >= getLineWorld().x ? kPullRight : kPullLeft).name(), true, 0);
}

// Open-water landing. The state changes here for both outcomes, since the empty reel-in does not
// pass through lineBack, and taps must stay ignored until the rope is home.
void P005::l_OutEndCallBack() {
    eng::Vec2 tip = getJointWorld();
    _pet005* caught = nullptr;
    for (_pet005* pet : m_swimPets) {
        if (pet->getCatchRect().containsPoint(tip) &&
            (!caught || pet->getPositionY() < caught->getPositionY()))
            caught = pet;
    }
    m_state = kPulling;
    playPull(tip);
    m_line->stopAllActions();
    if (caught) {
        // The tip may have landed anywhere in the catch square, so the rope is turned and
        // stretched again to end at the head before the pull starts.
        eng::Vec2 head = caught->getLineMoveToWV2();
        aimLine(head);
        m_line->setScaleY(head.distance(getLineWorld()) / m_lineHeight);
        m_line->setLocalZOrder(kRopePullingZOrder);
        m_line->setUserRef(caught);
        stowRing();
        caught->stopSwimming();
        caught->playAnimation(kCircle, true, 0);
        // Taken after the rope was adjusted, so the animal does not jump on the first frame. With
        // the tip at (300, 200) and the animal at (260, 150) the offset is (40, 50); once the tip
        // reaches (280, 120), the animal is at (240, 70).
        m_catchOffset = m_sceneJson->convertToNodeSpace(getJointWorld()) - caught->getPosition();
        schedule([this](float dt) { updateSavePetPositionWithOffset(dt); }, 0, kFollowOffsetKey);
        lineBack();
    } else {
        // The current length at the outward speed, so an empty rope returns as fast as it flew.
        // The ring's update is still scheduled and carries it back along with the tip.
        float time = m_lineHeight * m_line->getScaleY() / kRopeOutSpeed;
        m_line->runAction(eng::Sequence::create(
            eng::ScaleTo::create(time, 1, 0), eng::CallFunc::create([this] { l_backWithOutPetCallBack(); })));
        Common::sound.play(kEmptyReel);
    }
    Common::sound.play(kSplash);
}

void P005::l_backWithOutPetCallBack() {
    m_line->stopAllActions();
    unschedule(kRingKey);
    if (m_ring) m_ring->setVisible(false);
    m_state = kIdle;
    if (m_mainPet) m_mainPet->playAnimation(kBackIdle.name(), true, 0);
}

// ---- pulling in
// ---------------------------------------------------------------------------------------------------

void P005::lineBack() {
    m_state = kPulling;
    eng::Vec2 tip = getJointWorld();
    // An eighth of the outward speed: a rope of 256 points takes 4 seconds to come in. The follow
    // callbacks move the animal with the tip and can end the pull earlier.
    float time = tip.distance(getLineWorld()) / kRopeInSpeed;
    m_line->runAction(eng::Sequence::create(eng::ScaleTo::create(time, 1, 0),
                                            eng::CallFunc::create([this] { lineBackDone(); })));
    playPull(tip);
}

void P005::lineBackDone() {
    // The rope is in without the animal having met a landing zone: it comes aboard all the same.
    if (!getPetOnLine()) return;
    TQ_LOG("the rope is in before the animal met a landing zone; it boards here");
    m_catchOffset = {};
    bringAboard();
}

// Follows a tapped animal. The head is measured anew on each frame, so it stays on the tip even
// while the animation moves it, whereas the offset variant keeps the distance fixed at the catch.
void P005::updateSavePetPosition(float) {
    _pet005* pet = getPetOnLine();
    if (!pet) return;
    pet->updatePositionByLine(getJointWorld());
    if (landed(pet)) bringAboard();
}

void P005::updateSavePetPositionWithOffset(float) {
    _pet005* pet = getPetOnLine();
    if (!pet) return;
    pet->setPosition(m_sceneJson->convertToNodeSpace(getJointWorld()) - m_catchOffset);
    if (!landed(pet)) return;
    m_catchOffset = {};
    bringAboard();
}

// Compares in world coordinates, since the animal and the zones need not share a parent.
// Overlapping a single zone is enough.
bool P005::landed(_pet005* pet) {
    eng::Rect rect{_DL::node_world_vec(pet), pet->getContentSize()};
    for (TQLayer* zone : m_crashLayers)
        if (rect.intersectsRect(zone->getContentRectInWorld())) return true;
    return false;
}

// Either follow callback may be the one running, so both are removed. setInBoard comes before the
// row is laid out because it changes the animal's size and the skeleton's place inside it.
void P005::bringAboard() {
    unschedule(kFollowKey);
    unschedule(kFollowOffsetKey);
    if (_pet005* pet = getPetOnLine()) pet->setInBoard();
    lineBackEndCallBack();
}
