// The shared audio controller and the launch preload.
#include "app/CommonSound.h"

#include "platform/engine/base/ResetRegistry.h"

namespace Common {

// Holds the shared sound controller on the heap, registers its reset with the game stage, and
// preloads the effect groups that both a launch and the loading scene on a low-performance device
// ask for.
SoundController& sound = *new SoundController();

const TQSoundKey kButton{"Common:button"};
const TQSoundKey kButton2{"Common:button2"};
const TQSoundKey kPopup{"Common:popup"};
const TQSoundKey kClose{"Common:close"};
const TQSoundKey kCamera{"Common:camera"};

namespace {
const eng::ResetHook kResetSound("sound controller", eng::ResetStage::Game, [] { sound.resetForTests(); });
}  // namespace

void loadCommonEffect() {
    sound.preloadCommon({"Common", "Sea", "P001", "P002", "P003", "P004", "P005", "P006", "P007", "P008",
                         "P009", "P010", "BGM"});
}

}  // namespace Common
