// _pet005: placing the animal, its swim, the touch and catch areas, and its idling aboard.
#include "minigames/P005/_pet005.h"

#include <string>

#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"
#include "ship/ShipMarks.h"

// World coordinates, shared by all animals. It must be set before create, because init derives the
// swim range from it.
eng::Rect _pet005::s_moveRect;

namespace {

const ShipMarks::PetAnimationNeeds kAnimations{"aniStruggle", "aniCircle", "aniIdle", "aniIdle01",
                                               "aniHappy",    "aniHit",    "aniSigh", "aniSmile01",
                                               "aniSmile02",  "aniUrgent", "aniWave"};
// The turns aboard after an idle, by a draw from 0 to 8.
constexpr const char* kAboardTurns[] = {"aniHappy",  "aniHit",  "aniSigh", "aniSmile02", "aniSmile01",
                                        "aniUrgent", "aniWave", "aniIdle", "aniIdle"};
constexpr const char* kIdle = "aniIdle";
constexpr const char* kIdle01 = "aniIdle01";
constexpr const char* kCircle = "aniCircle";

}  // namespace

// The animal joins the parent only after the last check that can fail, so deleting it on failure
// leaves no dangling child behind.
_pet005* _pet005::create(int petTag, eng::Node* parent) {
    auto* pet = new _pet005();
    if (pet->init(petTag, parent)) {
        pet->autorelease();
        return pet;
    }
    delete pet;
    return nullptr;
}

bool _pet005::init(int petTag, eng::Node* parent) {
    if (!TQLayer::init()) return false;
    if (MiniGame::validPetTag(petTag, "_pet005") == MiniGame::kNoPet) return false;
    const TQSkeletonFile& file = ShipMarks::kPetFigures[petTag - 1];
    m_skeleton = TQSkeletonAnimation::createWithFile(file.path());
    if (!m_skeleton) {
        TQ_LOG("no skeleton %s; the animal stays out of the water", file.path());
        return false;
    }
    m_petTag = petTag;
    // The order matters from here: the swim range needs a parent for its conversion and the size
    // that arrange sets, and the first swim needs the range.
    parent->addChild(this);
    addChild(m_skeleton);
    arrange();
    calSwimRange();
    swimAction();
    m_status = kSwimming;
    return true;
}

// Puts the left edge of the skeleton's box at x 0 and the body bone at y 0, so the size counts
// only what is above that bone. A box of 80 by 120 starting at (-40, 0) with the bone at y 30 puts
// the skeleton at (40, -30) and gives a size of 80 by 90.
void _pet005::arrange() {
    m_skeleton->update(0);
    eng::Rect box = m_skeleton->getBoundingBox();
    float bodyY = m_skeleton->getBonePosition(kBody).y;
    m_skeleton->setPosition(-box.origin.x, -bodyY);
    setContentSize({box.size.width, box.size.height - bodyY});
}

void _pet005::calSwimRange() {
    eng::Vec2 origin = getParent()->convertToNodeSpace(s_moveRect.origin);
    // Shrunk by the animal's own size, because points drawn from it are positions and the body
    // extends beyond them. An area of 600 by 300 leaves an 80 by 90 animal a range of 520 by 210.
    m_swimRect = {origin.x, origin.y, s_moveRect.size.width - getContentSize().width,
                  s_moveRect.size.height - getContentSize().height};
    setPosition(randomSwimPoint());
}

eng::Vec2 _pet005::randomSwimPoint() const {
    int x = _DL::random_range_0_to(int(m_swimRect.getMinX()), int(m_swimRect.getMaxX()));
    int y = _DL::random_range_0_to(int(m_swimRect.getMinY()), int(m_swimRect.getMaxY()));
    return {float(x), float(y)};
}

// Each leg starts the next from its callback, at constant speed whatever the distance. The loop
// lives only in this action, so stopAllActions ends it for good.
void _pet005::swimAction() {
    eng::Vec2 target = randomSwimPoint();
    float time = getPosition().distance(target) / kSwimSpeed;
    runAction(eng::Sequence::create(eng::MoveTo::create(time, target),
                                    eng::CallFunc::create([this] { swimAction(); })));
}

void _pet005::stopSwimming() {
    stopAllActions();
}

void _pet005::playAnimation(const char* name, bool loop, int track) {
    m_skeleton->playAnimation(name, loop, track);
}

bool _pet005::isTouchBy(const eng::Vec2& world) {
    if (m_status == kAboard || !getContentRectInWorld().containsPoint(world)) return false;
    eng::Vec2 p = convertToNodeSpace(world);
    float headY = convertToNodeSpace(m_skeleton->getBoneWorldPosition(kHead)).y;
    // Narrows the touch to a band from 10 below the head bone to 20 below the top of the layer.
    // With a height of 90 and the head at 50 it covers y 40 to 70.
    eng::Rect band{0, headY - 10, getContentSize().width, getContentSize().height - 20 - (headY - 10)};
    return band.containsPoint(p);
}

eng::Vec2 _pet005::getLineMoveToWV2() {
    return m_skeleton->getBoneWorldPosition(kHead);
}

// Shifts the animal by the gap between its head and the given point, so the head rather than the
// node's origin lands there.
void _pet005::updatePositionByLine(const eng::Vec2& world) {
    eng::Node* parent = getParent();
    eng::Vec2 head = parent->convertToNodeSpace(getLineMoveToWV2());
    setPosition(getPosition() + parent->convertToNodeSpace(world) - head);
}

// A square centred on the head: a width of 120 gives sides of 100, reaching 50 each way.
eng::Rect _pet005::getCatchRect() {
    float side = getContentSize().width / 1.2f;
    eng::Vec2 head = getLineMoveToWV2();
    return {head.x - side / 2, head.y - side / 2, side, side};
}

float _pet005::getHeadWorldY() {
    // While the circle animation plays, the height comes from the body bone instead of the head.
    bool holdingRing = m_skeleton->getAnimationName(0) == kCircle;
    return m_skeleton->getBoneWorldPosition(holdingRing ? kBody : kHead).y;
}

eng::Vec2 _pet005::getSKWorldPositon() const {
    return convertToWorldSpace(m_skeleton->getPosition());
}

void _pet005::setInBoard() {
    m_status = kAboard;
    // Back to zero first, so that the box is measured without the shift arrange made. The whole
    // figure now counts, including what lay below the body bone.
    m_skeleton->setPosition(0, 0);
    eng::Rect box = m_skeleton->getBoundingBox();
    m_skeleton->setPosition(-box.origin);
    setContentSize(box.size);
    // Set before the first clip starts. Clips aboard do not loop, so each completion has to start
    // the next one or the animal would stop moving.
    m_skeleton->setCompleteListener([this](int track, int) {
        if (track == 0) onAboardAnimationDone();
    });
    m_skeleton->playAnimation(kIdle01, false, 0);
}

void _pet005::onAboardAnimationDone() {
    std::string done = m_skeleton->getAnimationName(0);
    // The prefix matches aniIdle and aniIdle01 alike, so either idle leads to a drawn turn, and
    // any other clip leads back to one of the two idles. Two of the nine turns are idles
    // themselves, so idles can follow each other.
    if (done.rfind("aniIdle", 0) == 0) {
        m_skeleton->playAnimation(kAboardTurns[_DL::random_range_0_to(0, 9)], false, 0);
        return;
    }
    m_skeleton->playAnimation(_DL::random_probability(1, 2) ? kIdle : kIdle01, false, 0);
}
