/*
 * Defines the keys the rescue passes to the sound player, with voices in boy and girl pairs from
 * which callers pick by pet tag.
 */
#include "minigames/P005/P005Sounds.h"

namespace P005Sounds {

// The header's extern declarations give these constants external linkage; a namespace-scope const
// is otherwise local to its file.
const TQSoundKey kThrow{"P005:sfx_01"};
const TQSoundKey kSplash{"P005:sfx_02"};
const TQSoundKey kEmptyReel{"P005:sfx_03"};
const TQSoundKey kBoarded{"P005:sfx_05"};
const TQSoundKey kThrowBoy{"P005:voice01_boy"}, kThrowGirl{"P005:voice01_girl"};
const TQSoundKey kHelpBoy{"P005:voice02_boy"}, kHelpGirl{"P005:voice02_girl"};
const TQSoundKey kThanksBoy{"P005:voice03_boy"}, kThanksGirl{"P005:voice03_girl"};
const TQSoundKey kWinBoy{"P005:voice04_boy"}, kWinGirl{"P005:voice04_girl"};
const TQSoundKey kStoryBoy{"P005:voice05_boy"}, kStoryGirl{"P005:voice05_girl"};
const TQSoundKey kWin{"Common:win"};

}  // namespace P005Sounds
