// What the mini-game scene tests share: a mini-game shown on its own as the loading scene would show it,
// entered through the loading scene, or the game launched into it with a recorded touch script played as the
// player plays it, stepping until something holds, a dialog's close button, the end of a won game (the heart
// and the way back to the ocean), and the sounds the audio engine was asked to play, read by their keys of
// the sound table. Every test starts from a fresh world (tests/BetweenTests.cpp resets it).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/CommonSound.h"
#include "app/GameApp.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "app/PBase.h"
#include "app/SoundTemplate.h"
#include "framework/HXToolbar.h"
#include "kit/TQButton.h"
#include "kit/TQHandles.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "minigames/common/_dialog.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "ship/FreeBoneInfo.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/Harness.h"
#include "tests/support/ScriptReplay.h"

namespace mivel::test {

class MiniGameFixture : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override { srand48(7); }
    void TearDown() override {
        if (harness) settle(*harness);
        harness.reset();
        app.reset();
    }

    // Ends this round of a test that plays several, and resets the process-wide objects (ships, game state)
    // as between tests, so the next round starts as a test of its own would.
    void startAfresh() {
        TearDown();
        eng::ResetRegistry::getInstance().resetAll();
        SetUp();
    }

    // The scene of `Layer` on the saved ship and pet, after its first two frames; `prepare` runs once the
    // harness is up and before the scene is built (to fill the ship or set the game state).
    template <class Layer>
    Layer* show(int shipTag = 1, int petTag = 1, const std::function<void()>& prepare = {}) {
        harness = std::make_unique<Harness>();
        GameManager::setShipTag(shipTag);
        PBase::setPetTag(petTag);
        if (prepare) prepare();
        eng::Director::getInstance().replaceScene(Layer::createScene(nullptr));
        harness->step(2);
        return runningLayer<Layer>();
    }

    // The game entered through the loading scene, as the ocean enters it, once its fade-in is over (touches
    // come back then); null when it never runs. `prepare` sets up the voyage state in the fresh saved
    // defaults before the change starts; a test may enter several times, each from a fresh game state.
    template <class Game>
    Game* enter(GameNumber number, const std::function<void()>& prepare = {}) {
        // One harness at a time: the old one's end takes down the engine state the new one sets up.
        if (harness) startAfresh();
        harness = std::make_unique<Harness>();
        if (prepare) prepare();
        Loading::gotoScene(number, nullptr);
        Game* game = nullptr;
        eng::Director& director = eng::Director::getInstance();
        stepUntil(
            [&] {
                game = runningLayer<Game>();
                return game && game->getParent() == director.getRunningScene() &&
                       director.getEventDispatcher().isEnabled();
            },
            5);
        return game;
    }
    // Taps the close button of the dialog shown from `layout`.
    void closeDialog(const _dialog::Layout& layout) {
        const TQLayoutNode<TQButton>* close = layout.button(_dialog::Button::Close);
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(tap(*harness, *close));
    }
    // The completion of a won game: the heart 1.5 s after the completion dialog, the ocean `delay` seconds
    // after the heart.
    void expectCompletion(float delay) {
        EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
        harness->advance(PBase::kCompletionHeartDelay + 0.05);
        EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
        EXPECT_EQ(requestedScene(), GameNumber::None);
        harness->advance(delay);
        EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
    }

    // Puts an item of `kind` (a friend's pet tag or a goods number) on the first free cargo place of the ship
    // of `shipTag`, as an earlier pick-up would have; false when the ship is full.
    static bool putAboard(int shipTag, bool isFriend, int kind) {
        ShipBase* ship = ShipManager::instanceShip(shipTag);
        FreeBoneInfo* place = ship->getFreeGoodsBone();
        return place &&
               ship->boardItem(TQSprite::create("game/DecorateShip/item01.png"), isFriend, kind, place);
    }
    // Takes every cargo place of the ship with goods.
    static void fillShip(int shipTag) {
        while (putAboard(shipTag, false, 1)) {
        }
    }

    // The game launched into the scene of `number` as `mivel --headless --scene` does, with the touch script
    // of tests/fixtures/touch/`scriptName` played from the launch; the scene's layer after the script's last
    // input.
    template <class Layer>
    Layer* replayFromLaunch(GameNumber number, const std::string& scriptName) {
        eng::TouchScript script =
            eng::TouchScript::load(MIVEL_SOURCE_DIR "/tests/fixtures/touch/" + scriptName);
        EXPECT_FALSE(script.inputs().empty()) << scriptName;
        app = std::make_unique<GameApp>();
        app->setFirstScene(number);
        harness = std::make_unique<Harness>(app.get());
        mivel::test::replayFromLaunch(*harness, script);
        return runningLayer<Layer>();
    }

    // Steps one frame at a time until `done` holds, for at most `seconds`.
    ::testing::AssertionResult stepUntil(const std::function<bool()>& done, double seconds) {
        return harness->runUntil(done, seconds);
    }
    void stepSeconds(double seconds) { harness->step(int(seconds * kFramesPerSecond + 0.5)); }

    // How often the audio engine was asked to start or stop one of the key's files.
    int timesPlayed(const TQSoundKey& key) const { return callsFor(key, eng::AudioCallKind::Play); }
    int timesStopped(const TQSoundKey& key) const { return callsFor(key, eng::AudioCallKind::Stop); }

    std::unique_ptr<GameApp> app;  // outlives the harness that launched it
    std::unique_ptr<Harness> harness;

private:
    static std::vector<std::string> stemsOf(const std::string& key) {
        std::vector<std::string> stems;
        for (const SoundTemplate& row : SoundTemplate::tableRows()) {
            if (row.name != key) continue;
            std::stringstream files(row.files);
            for (std::string file; std::getline(files, file, ':');)
                stems.push_back(std::filesystem::path(file).stem().string());
        }
        return stems;
    }
    int callsFor(const TQSoundKey& key, eng::AudioCallKind kind) const {
        std::vector<std::string> stems = stemsOf(key.key());
        EXPECT_FALSE(stems.empty()) << key.key() << " is not in the sound table";
        // A stop names the clip by id: take the path of the play that started that id.
        std::vector<std::pair<int, std::string>> started;
        int n = 0;
        for (const eng::AudioCall& call : harness->audio().calls()) {
            std::string stem = std::filesystem::path(call.path).stem().string();
            if (call.kind == eng::AudioCallKind::Play) started.emplace_back(call.id, stem);
            if (call.kind != kind) continue;
            if (kind == eng::AudioCallKind::Stop) {
                for (auto it = started.rbegin(); it != started.rend(); ++it) {
                    if (it->first == call.id) {
                        stem = it->second;
                        break;
                    }
                }
            }
            for (const std::string& wanted : stems)
                n += stem == wanted;
        }
        return n;
    }
};

}  // namespace mivel::test
