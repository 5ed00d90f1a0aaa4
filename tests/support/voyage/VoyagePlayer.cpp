// The voyage player: scenes at rest, the strategy loop, the record of fall-backs, input and the restart.
#include "tests/support/voyage/VoyagePlayer.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <type_traits>

#include "app/CommonSound.h"
#include "app/GameApp.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "framework/HXToolbar.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQUtils.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Transition.h"
#include "ship/ShipBase.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/Harness.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

// Drives the launched game scene by scene. The main loop waits for a scene to come to rest, picks
// its strategy, lets it play, books the outcome and waits for the scene to leave. Strategies call
// back into the looking and acting methods here, and all of them share one progress record and one
// clock of game seconds. That clock follows the stepped frames, so an action that lets the harness
// step by itself has to add its time by hand. A restart clears the game's memory but keeps both
// the record and the clock.
VoyagePlayer::VoyagePlayer(Harness& harness, GameApp& app) : harness_(harness), app_(app) {}

bool VoyagePlayer::changing() const {
    eng::Director& director = eng::Director::getInstance();
    return Loading::isChangeInProgress() || requestedScene() != GameNumber::None ||
           dynamic_cast<eng::TransitionScene*>(director.getRunningScene()) != nullptr;
}

GameNumber VoyagePlayer::sceneAtRest() const {
    // None also stands for a dispatcher that is switched off and for a running scene without a
    // PBase layer, so None alone does not prove that a change is under way.
    if (changing() || !eng::Director::getInstance().getEventDispatcher().isEnabled()) return GameNumber::None;
    PBase* layer = runningLayer<PBase>();
    return layer ? layer->getGameNumber() : GameNumber::None;
}

Aim VoyagePlayer::aimFor(GameNumber game) const {
    // Won 0 gives Win, won 1 and lost 0 gives Lose, and once both are recorded the answer stays
    // Win. A game won despite the aim to lose keeps Lose as its next aim.
    return progress_.won.count(game) && !progress_.lost.count(game) ? Aim::Lose : Aim::Win;
}

void VoyagePlayer::note(const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "%8.2f s  ", seconds_);
    progress_.journal.push_back(at + what);
}

std::string VoyagePlayer::lastNotes(size_t lines) const {
    std::string text;
    // Sizes are compared first because the unsigned subtraction would wrap: 40 entries and 25
    // lines start at 15, while 10 entries start at 0.
    size_t from = progress_.journal.size() > lines ? progress_.journal.size() - lines : 0;
    for (size_t i = from; i < progress_.journal.size(); ++i)
        text += progress_.journal[i] + "\n";
    return text;
}

std::string VoyagePlayer::summary() const {
    auto games = [](const auto& list) {
        std::string names;
        for (const auto& entry : list) {
            // The sets hold bare scenes and the maps hold pairs of scene and count, so the branch
            // is chosen at compile time; a map entry with count 2 ends in x2.
            if constexpr (std::is_same_v<std::decay_t<decltype(entry)>, GameNumber>)
                names += std::string(" ") + gameNumberName(entry);
            else
                names += std::string(" ") + gameNumberName(entry.first) + "x" + std::to_string(entry.second);
        }
        return names;
    };
    std::string met;
    for (int tag : progress_.encountersMet)
        met += " " + std::to_string(tag);
    return "won:" + games(progress_.won) + "\nlost:" + games(progress_.lost) +
           "\nfell back:" + games(progress_.fellBack) + "\nencounters met:" + met +
           "\ndeliveries: " + std::to_string(progress_.deliveries) + " (goods " +
           std::to_string(progress_.goodsDeliveries) + ")\n";
}

void VoyagePlayer::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The preloader's workers run on real threads: while a change waits for them, give them a moment.
        if (Loading::isChangeInProgress()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        harness_.step();
        seconds_ += harness_.host().frameStep();
    }
}

void VoyagePlayer::wait(double seconds) {
    // Rounds to the nearest whole frame: with a frame step of 0.03, 0.1 s gives 3.83 and so 3
    // frames.
    step(int(seconds / harness_.host().frameStep() + 0.5));
}

bool VoyagePlayer::waitFor(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more after the last step.
    for (double t = 0; t <= seconds; t += harness_.host().frameStep()) {
        if (condition()) return true;
        step();
    }
    return condition();
}

bool VoyagePlayer::waitForLeaving(double seconds) {
    // Kept from before the first step, so a different scene already at rest counts as leaving even
    // if the change itself was not seen.
    GameNumber here = sceneAtRest();
    return waitFor([&] { return changing() || sceneAtRest() != here; }, seconds);
}

bool VoyagePlayer::waitForRest(double seconds) {
    return waitFor([&] { return sceneAtRest() != GameNumber::None; }, seconds);
}

void VoyagePlayer::noteLeaving(GameNumber from) {
    // Read before the wait below, because a scene counts as at rest only once no request is
    // pending.
    GameNumber asked = requestedScene();
    if (asked == GameNumber::None || asked == from) return;
    // The loading scene says so when it has nothing to build and falls back to the welcome scene.
    if (!waitForRest(kSceneLimit)) return;
    std::string missing = "no scene is registered for " + std::to_string(int(asked));
    // Landing on another scene is not enough: the log must also name the number that was asked
    // for.
    if (sceneAtRest() != asked && harness_.logged(missing)) {
        progress_.fellBack.insert(asked);
        note(std::string("no scene for ") + gameNumberName(asked) + ": back to the welcome scene");
    }
}

bool VoyagePlayer::playUntil(const std::function<bool()>& done, double seconds) {
    double end = seconds_ + seconds;
    // The limit is checked between scenes, so a strategy can run past it; the final done() still
    // accepts a goal reached on the way.
    while (seconds_ < end) {
        if (!waitForRest(kSceneLimit)) {
            ADD_FAILURE() << "no scene came to rest after " << kSceneLimit << " s\n" << lastNotes();
            return false;
        }
        GameNumber scene = sceneAtRest();
        // Asked before the scene is recorded, so the scene where the goal is met is neither listed
        // nor played by this call.
        if (done()) return true;
        progress_.scenes.push_back(scene);
        note(std::string("at rest: ") + gameNumberName(scene));
        const SceneStrategy* strategy = strategyFor(scene);
        if (!strategy) {
            // A game the player has not learnt yet is left with the back key, as a child gives up on it.
            note(std::string("no strategy for ") + gameNumberName(scene) + ": the back key");
            progress_.leftUnplayed.insert(scene);
            wait(1);
            pressBack();
            if (!waitForLeaving(kSceneLimit)) {
                ADD_FAILURE() << gameNumberName(scene) << " did not leave on the back key\n" << lastNotes();
                return false;
            }
            continue;
        }
        Aim aim = strategy->canBeLost ? aimFor(scene) : Aim::Win;
        Outcome outcome = strategy->play(*this, aim);
        if (outcome == Outcome::Won) {
            ++progress_.won[scene];
            if (strategy->heartOnWin) ++progress_.expectedHearts;
        }
        if (outcome == Outcome::Lost) ++progress_.lost[scene];
        if (outcome == Outcome::Stuck) {
            ADD_FAILURE() << "the strategy for " << gameNumberName(scene) << " got stuck\n" << lastNotes();
            return false;
        }
        // A strategy may return before the change starts; if it is already under way, this returns
        // without stepping.
        if (!waitForLeaving(kSceneLimit)) {
            ADD_FAILURE() << gameNumberName(scene) << " did not ask for another scene\n" << lastNotes();
            return false;
        }
        noteLeaving(scene);
    }
    return done();
}

void VoyagePlayer::restartGame() {
    settle(harness_);
    // What lives only in memory goes with the process; the saved data stays where it was.
    eng::Director::getInstance().reset();
    TQLayerJsonPreload::getInstance()->shutdownForTesting();
    ShipBase::resetForTests();
    GameManager::getInstance()->resetForTests();
    TQUtils::resetForTests();
    HXToolbar::resetForTests();
    Common::sound.resetForTests();
    harness_.restartStore();
    // Launching comes after the resets, so the new run does not start on what the old one left in
    // memory.
    harness_.host().launch(&app_);
    ++progress_.restarts;
    progress_.scenes.push_back(GameNumber::None);
    note("the game was closed and started again");
}

void VoyagePlayer::tap(eng::Vec2 at) {
    harness_.tap(at);
    // The harness steps these frames itself, past step(), so the clock is moved here.
    seconds_ += 2 * harness_.host().frameStep();
}

bool VoyagePlayer::tap(eng::Node& node) {
    // A person's tap: refused (and nothing touched) when the node is hidden, off screen, disabled or covered.
    ::testing::AssertionResult tapped = harness_.tap(&node);
    seconds_ += 2 * harness_.host().frameStep();
    if (!tapped) note(std::string("tap refused: ") + tapped.message());
    return bool(tapped);
}

void VoyagePlayer::press(eng::Vec2 at) {
    // Finger 0 stays down until lift, and moveTo uses the same finger, so a hold is press, any
    // moves, then lift.
    harness_.host().touchBegan(0, at);
    step();
}

void VoyagePlayer::moveTo(eng::Vec2 at) {
    harness_.host().touchMoved(0, at);
    step();
}

void VoyagePlayer::lift(eng::Vec2 at) {
    harness_.host().touchEnded(0, at);
    step();
}

void VoyagePlayer::drag(eng::Vec2 from, eng::Vec2 to, double seconds) {
    drag({from, to}, seconds);
}

void VoyagePlayer::drag(const std::vector<eng::Vec2>& path, double seconds) {
    harness_.drag(path, seconds);
    seconds_ += seconds + 2 * harness_.host().frameStep();
}

void VoyagePlayer::drive(const std::function<void()>& play) {
    // The callback steps the harness directly, so its time comes from the director's frame count:
    // 90 frames of 0.02 s add 1.8 s.
    uint64_t before = eng::Director::getInstance().getTotalFrames();
    play();
    seconds_ += double(eng::Director::getInstance().getTotalFrames() - before) * harness_.host().frameStep();
}

void VoyagePlayer::pressBack() {
    harness_.pressBack();
    seconds_ += harness_.host().frameStep();
}

}  // namespace mivel::test
