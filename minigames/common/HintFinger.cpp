// HintFinger: the finger's two pictures in turn.
#include "minigames/common/HintFinger.h"

#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"

namespace MiniGame {

// A null finger is ignored. An earlier loop is not stopped, so stop the finger's actions before
// starting again. One round takes 0.4 s and begins with "_002".
void runFingerLoop(TQSprite* finger) {
    if (!finger) return;
    finger->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([finger] { finger->loadSpriteTextureAddSuffix("_", "002", false); }),
        eng::DelayTime::create(kFingerBeat),
        eng::CallFunc::create([finger] { finger->loadSpriteTextureAddSuffix("_", "001", false); }),
        eng::DelayTime::create(kFingerBeat))));
}

}  // namespace MiniGame
