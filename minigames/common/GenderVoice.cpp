/*
 * Chooses between the two stored references, so no key is copied.
 */
#include "minigames/common/GenderVoice.h"

#include "app/PBase.h"

const TQSoundKey& GenderVoice::of(int petTag) const {
    return PBase::isBoyPet(petTag) ? boy : girl;
}
