// MiniGameWin: the sound, the burst and the completion of a won game.
#include "minigames/common/MiniGameWin.h"

#include "app/CommonSound.h"
#include "app/PBase.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/_DL.h"
#include "platform/engine/scene/Director.h"

namespace MiniGame {

namespace {

const TQSoundKey kWin{"Common:win"};
constexpr int kWinBurstZOrder = 100;

}  // namespace

void celebrateWin(PBase* scene, eng::Node* layout, float completionDelay) {
    Common::sound.play(kWin);
    eng::Director& director = eng::Director::getInstance();
    // A point in world coordinates, which is why the origin of the visible area counts: origin
    // (40, 0) and size 800 x 600 give (440, 300).
    eng::Vec2 centre = director.getVisibleOrigin() +
                       eng::Vec2(director.getVisibleSize().width / 2, director.getVisibleSize().height / 2);
    // Without a layout the burst hangs on the scene itself, so a win is shown either way; the
    // completion is asked for last, after sound and burst have been started.
    _DL::create_emmiter_at_world_vec(centre, layout ? layout : scene, kWinBurstZOrder,
                                     MiniGameFiles::kDivergencyParticle.path());
    scene->completGame(completionDelay);
}

}  // namespace MiniGame
