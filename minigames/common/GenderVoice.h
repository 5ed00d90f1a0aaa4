// A voice line comes as a boy's and a girl's clip; which one plays follows the pet it speaks for.
#pragma once

#include "kit/TQHandles.h"

struct GenderVoice {
    const TQSoundKey& boy;
    const TQSoundKey& girl;

    // The clip for the pet of this tag (PBase::isBoyPet).
    const TQSoundKey& of(int petTag) const;
};
