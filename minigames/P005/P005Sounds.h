// The sounds of the life-ring rescue that its source files share.
#pragma once

#include "kit/TQHandles.h"

namespace P005Sounds {

// The throw (its row starts half a second late), the ring reaching the water, the empty reel-in, boarding.
extern const TQSoundKey kThrow, kSplash, kEmptyReel, kBoarded;
// The voices, each a boy's and a girl's clip: the throw, a call for help, thanks aboard, the win, the story.
extern const TQSoundKey kThrowBoy, kThrowGirl, kHelpBoy, kHelpGirl, kThanksBoy, kThanksGirl;
extern const TQSoundKey kWinBoy, kWinGirl, kStoryBoy, kStoryGirl;
extern const TQSoundKey kWin;

}  // namespace P005Sounds
