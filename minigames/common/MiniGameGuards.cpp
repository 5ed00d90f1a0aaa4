// MiniGameGuards: pet tags in range, looping sounds replayed once at a time, the back key held off.
#include "minigames/common/MiniGameGuards.h"

#include "app/CommonSound.h"
#include "app/PBase.h"
#include "kit/TQLog.h"
#include "ship/ShipMarks.h"

namespace MiniGame {

int validPetTag(int tag, const char* owner) {
    if (tag >= 1 && tag <= ShipMarks::kPetCount) return tag;
    if (tag != kNoPet) tq::logDebug(owner, "pet tag %d is not a pet; playing without one", tag);
    return kNoPet;
}

void replayLoop(const TQSoundKey& key) {
    Common::sound.stop(key);
    Common::sound.play(key);
}

void RepeatedLoop::step(float dt) {
    countdown_ -= dt;
    if (countdown_ > 0) return;
    replayLoop(key_);
    countdown_ = nextInterval_();
}

const TQSoundKey& voiceOf(const TQSoundKey& boy, const TQSoundKey& girl, int petTag) {
    return PBase::isBoyPet(petTag) ? boy : girl;
}

bool SequenceGuard::allowsBack() const {
    if (held_) tq::logDebug(owner_, "the back key waits for the running sequence to end");
    return !held_;
}

}  // namespace MiniGame
