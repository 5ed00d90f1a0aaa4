// MiniGameScene: a mini-game's dialogs over its scene, its back button, its win.
#include "minigames/common/MiniGameScene.h"

#include "app/CommonSound.h"
#include "app/PBase.h"
#include "framework/HXModalDialog.h"
#include "kit/TQButton.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/_DL.h"
#include "minigames/common/_dialog.h"
#include "platform/engine/scene/Director.h"

namespace MiniGame {

namespace {

const TQSoundKey kWin{"Common:win"};
constexpr int kWinBurstZOrder = 100;

}  // namespace

// Both null cases, no dialog and a wrapper that could not be made, return before the scene is
// touched, so neither the popup sound nor the back button changes.
HXModalDialog* showDialog(PBase* scene, _dialog* dialog) {
    HXModalDialog* modal = dialog ? HXModalDialog::create(dialog, true) : nullptr;
    if (!modal) return nullptr;
    scene->addChild(modal, PBase::kInfoDialogZOrder);
    modal->show(HXModalDialogAnimationType::Grow);
    // Reached only once the wrapper is on the scene: a failed call thus cannot leave the button
    // off with no closing dialog to turn it on again.
    enableBackButton(scene, false);
    Common::sound.play(Common::kPopup);
    return modal;
}

void enableBackButton(PBase* scene, bool enabled) {
    if (TQButton* back = scene->getBackButton()) back->setEnabled(enabled, true);
}

void celebrateWin(PBase* scene, eng::Node* layout, float completionDelay) {
    Common::sound.play(kWin);
    eng::Director& director = eng::Director::getInstance();
    // The visible area need not start at (0, 0), so half its size is added to its origin: origin
    // (0, 60) and size 640 x 360 give (320, 240).
    eng::Vec2 centre = director.getVisibleOrigin() +
                       eng::Vec2(director.getVisibleSize().width / 2, director.getVisibleSize().height / 2);
    _DL::create_emmiter_at_world_vec(centre, layout ? layout : scene, kWinBurstZOrder,
                                     MiniGameFiles::kDivergencyParticle.path());
    scene->completGame(completionDelay);
}

}  // namespace MiniGame
