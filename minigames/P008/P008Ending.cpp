// P008: the win once every object is found and revealed, and the time-up dialog that returns to the voyage.
#include "minigames/P008/P008.h"

#include "app/CommonSound.h"
#include "app/Loading.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "minigames/P008/P008Files.h"
#include "minigames/P008/_cucolorisNode.h"
#include "minigames/common/MiniGameFiles.h"
#include "minigames/common/MiniGameGuards.h"
#include "minigames/common/ModalMiniGameDialog.h"
#include "minigames/common/_DL.h"
#include "platform/engine/actions/Actions.h"

using namespace P008Files;

namespace {
// Decides how the game ends. The win is polled: gameIsWin waits until the objects are found and
// their reveals are over, then queues gameWin once. The loss comes from the timer through
// gameFaild, which freezes the reveals and opens the time-up dialog; its timeout, its closing or
// its failure to open all lead to timeDialogCallBack, where m_leaving lets one departure through.
constexpr int kBurstZOrder = 100;
constexpr float kCompletionDelay = 3;
}  // namespace

void P008::gameIsWin(float) {
    if (m_failed) {
        unschedule(kWinCheckKey);
        return;
    }
    // m_allFound is set by a tap on the last object, so a layout that yielded no objects is not
    // taken for a win although both lists are empty.
    if (!m_finders.empty() || !m_runningReveals.empty() || !m_allFound) return;
    m_sceneJson->runAction(eng::Sequence::create(eng::DelayTime::create(kWinDelay),
                                                 eng::CallFunc::create([this] { gameWin(); })));
    // The check repeats every 1 s but the win waits 1.5 s, so leaving it scheduled would queue
    // gameWin again.
    unschedule(kWinCheckKey);
}

void P008::gameWin() {
    const TQSoundKey& voice = MiniGame::voiceOf(kWinBoy, kWinGirl, getPetTag());
    if (!Common::sound.isPlaying(voice)) Common::sound.play(voice);
    Common::sound.play(kWin);
    _DL::create_emmiter_at_world_vec(
        m_visibleRect.origin + eng::Vec2(m_visibleSize.width / 2, m_visibleSize.height / 2), m_sceneJson,
        kBurstZOrder, MiniGameFiles::kDivergencyParticle.path());
    completGame(kCompletionDelay);
}

void P008::timerUpCallBack() {
    // The last find wins over a timer callback that still arrives.
    if (m_allFound) return;
    unschedule(kWinCheckKey);
    gameFaild();
}

void P008::gameFaild() {
    if (m_failed) return;
    m_failed = true;
    for (_cucolorisNode* reveal : m_reveals)
        reveal->gameOverAndStop();
    m_timeUpDialog =
        showModalMiniGameDialog(this, kTimeUpDialog, [this](eng::Node*, bool, void*) { timeDialogClose(); });
    if (m_timeUpDialog)
        m_timeUpDialog->setTimeUpDoSomeThing(kTimeUpLeaveDelay, [this] { timeDialogCallBack(); });
    if (m_backButton) m_backButton->setEnabled(false, true);
    Common::sound.play(Common::kPopup);
    Common::sound.play(kTimeUpVoice);
    // Comes last because timeDialogCallBack turns the back button on again, which the line
    // disabling it would otherwise undo.
    if (!m_timeUpDialog) timeDialogCallBack();
}

void P008::timeDialogClose() {
    m_timeUpDialog = nullptr;
    if (!m_leaving) timeDialogCallBack();
}

void P008::timeDialogCallBack() {
    // Closing the dialog just before its own time is up would otherwise ask for the ocean twice.
    if (m_leaving) return;
    m_leaving = true;
    Loading::gotoScene(GameNumber::OceanScene, nullptr);
    if (m_backButton) m_backButton->setEnabled(true, true);
}
