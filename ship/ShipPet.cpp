// The pet figure on deck: made from the saved pet once per ship, bound to the hull's bone "man", taking a
// turn every 3 s (a random animation, now and then its happy line), with the friends aboard joining in.
#include <cstdlib>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/PBase.h"
#include "kit/TQLog.h"
#include "kit/TQSkeletonAnimation.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"
#include "ship/ShipTypes.h"

namespace {

// beginPlayPetAni schedules the turn timer under this key and stopPlayPetAni cancels it by the
// same key, so both must keep using this one constant.
constexpr const char* kPetTurnKey = "playPetAni";
constexpr float kPetTurnSeconds = 3;
constexpr const char* kPetStartAnimation = "aniIdle";
// What a turn draws, by lrand48() % 4.
constexpr const char* kPetTurnAnimations[] = {"aniWave", "aniHappy", "aniSmile01", "aniIdle"};
// Has to stay four entries long, because playFAni indexes it with lrand48() % 4.
constexpr const char* kFriendTurnAnimations[] = {"aniWave", "aniHappy", "aniSmile01", "aniIdle01"};
const TQSoundKey kHappyBoy{"Common:happy_boy"};
const TQSoundKey kHappyGirl{"Common:happy_girl"};
// The happy line waits for more than this many turns.
constexpr int kTurnsBeforeHappyLine = 2;

// One count for all ships, from the start of the process.
int gPetTurns = 0;

// The start and the turns above.
const ShipMarks::PetAnimationNeeds kPetAnimationNeeds{"aniIdle", "aniWave", "aniHappy", "aniSmile01"};

}  // namespace

namespace ShipMarks {
// Indexed by saved tag minus one, so tag 1 is the dog and tag 6 the monkey. Reordering the rows
// would give players a different pet from the one they saved.
const TQSkeletonFile kPetFigures[kPetCount] = {
    TQSkeletonFile{"game/skeleton/pet/dog/dog"},       TQSkeletonFile{"game/skeleton/pet/cat/cat"},
    TQSkeletonFile{"game/skeleton/pet/palm/palm"},     TQSkeletonFile{"game/skeleton/pet/tortoise/tortoise"},
    TQSkeletonFile{"game/skeleton/pet/rabbit/rabbit"}, TQSkeletonFile{"game/skeleton/pet/monkey/monkey"},
};

// Adds one animation need for each pair of figure and name, since any of the six pets may be the
// saved one: four names make 24 entries.
void PetAnimationNeeds::addTo(TQNeedList& list) const {
    for (const TQSkeletonFile& pet : kPetFigures) {
        for (const char* name : names_)
            list.names.push_back({TQNameNeed::Kind::SkeletonAnimation, pet.path(), name, {}});
    }
}

}  // namespace ShipMarks

// The child under kPetTag tells whether the ship already has its pet. If it has, that figure is
// shown again and its timer started; otherwise one is created, bound to the hull and then set
// taking turns.
void ShipBase::addPetSK() {
    // Without the hull skeleton there is no bone to bind to, so nothing is created.
    if (!m_mainSkeleton) return;
    if (eng::Node* pet = getChildByTag(ShipMarks::kPetTag)) {
        pet->setVisible(true);
        beginPlayPetAni();
        return;
    }
    int petTag = PBase::getPetTag();
    // Tags run from 1 to kPetCount. A saved 0 or 7 would index outside kPetFigures, so it becomes
    // 1 here; only this local changes, not the saved tag.
    if (petTag < 1 || petTag > ShipMarks::kPetCount) {
        TQ_LOG("saved pet %d is not a pet; the dog stands in", petTag);
        petTag = 1;
    }
    const TQSkeletonFile& figure = ShipMarks::kPetFigures[petTag - 1];
    TQSkeletonAnimation* pet = TQSkeletonAnimation::createWithFile(figure.jsonPath(), figure.atlasPath(), 1);
    if (!pet) {
        TQ_LOG("no pet figure %s", figure.path());
        return;
    }
    addChild(pet, 1, ShipMarks::kPetTag);
    pet->setVisible(true);
    pet->setSlotsToSetupPose();
    pet->playAnimation(kPetStartAnimation, false, 0);
    pet->setLocalZOrder(1);
    // A failed bind is only logged: the pet stays a child of the ship and still takes its turns,
    // but does not follow the hull.
    if (!m_mainSkeleton->bindNodeToBone(pet, ShipBones::kPet, {0, 0}, false, 0, false, 1)) {
        TQ_LOG("%s has no bone %s; the pet stands still", m_mainSkeleton->getSkeletonDataFile().c_str(),
               ShipBones::kPet);
    }
    m_petAni = pet;
    beginPlayPetAni();
}

// Does nothing unless both the hull and the pet exist.
void ShipBase::removePetSK() {
    eng::Node* pet = getChildByTag(ShipMarks::kPetTag);
    if (!m_mainSkeleton || !pet) return;
    // Unbind while the pet is still a child: removing it drops the parent's reference, which may
    // be the last one, and the pointer is not used after that.
    m_mainSkeleton->removeBindNode(pet);
    pet->removeFromParentAndCleanup(true);
    stopPlayPetAni();
    m_petAni = nullptr;
}

// Hiding the pet leaves its turn timer running; only stopPlayPetAni ends the turns.
void ShipBase::setVisiblePet(bool visible) {
    if (eng::Node* pet = getChildByTag(ShipMarks::kPetTag)) pet->setVisible(visible);
}

bool ShipBase::isVisiblePet() const {
    eng::Node* pet = getChildByTag(ShipMarks::kPetTag);
    return pet && pet->isVisible();
}

void ShipBase::beginPlayPetAni() {
    if (!getChildByTag(ShipMarks::kPetTag)) return;
    schedule([this](float dt) { playPetAni(dt); }, kPetTurnSeconds, kPetTurnKey);
}

void ShipBase::stopPlayPetAni() {
    unschedule(kPetTurnKey);
}

bool ShipBase::isBoyPet(int tag) {
    return PBase::isBoyPet(tag);
}

int ShipBase::petTurnsSinceHappyLine() {
    return gPetTurns;
}

// Starts the wait again for every ship, as they share the count: the happy line can come on the
// third turn from here at the earliest.
void ShipBase::resetPetTurns() {
    gPetTurns = 0;
}

void ShipBase::playPetAni(float) {
    // With no pet, or a child of another type under the tag, the turn ends here uncounted.
    auto* pet = dynamic_cast<TQSkeletonAnimation*>(getChildByTag(ShipMarks::kPetTag));
    if (!pet) return;
    ++gPetTurns;
    long r = lrand48() % 4;
    // Draws 0 and 1 are the wave and the happy animation, so the line goes only with those. After
    // a reset, turns 1 and 2 are silent; on turn 3 the count is 3 > 2 and the line has an even
    // chance.
    if (r <= 1 && gPetTurns > kTurnsBeforeHappyLine) {
        Common::sound.play(isBoyPet(PBase::getPetTag()) ? kHappyBoy : kHappyGirl);
        gPetTurns = 0;
    }
    pet->playAnimation(kPetTurnAnimations[r], false, 0);
    playFAni();
}

// Picks the friends out of the ship's bone sprites by user tag and returns the skeleton found
// under each one's kFigureTag. Items without such a skeleton are skipped. The pointers are
// borrowed, so use them at once rather than keep them.
std::vector<TQSkeletonAnimation*> ShipBase::friendFigures() const {
    std::vector<TQSkeletonAnimation*> figures;
    for (const eng::RefPtr<eng::Node>& item : m_boneSprites) {
        TQBase* kit = TQBase::convertToTQBase(item.get());
        if (!kit || kit->getUserTag() != ShipMarks::kFriend) continue;
        auto* figure = dynamic_cast<TQSkeletonAnimation*>(item->getChildByTag(ShipMarks::kFigureTag));
        if (figure) figures.push_back(figure);
    }
    return figures;
}

// Runs on the pet's timer. Each friend draws its own animation, so two friends may move
// differently in the same turn.
void ShipBase::playFAni() {
    if (!GameManager::getInstance()->m_friendAboard) return;
    for (TQSkeletonAnimation* figure : friendFigures())
        figure->playAnimation(kFriendTurnAnimations[lrand48() % 4], false, 0);
}
