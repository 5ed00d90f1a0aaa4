// What the mini-game scene tests share: a mini-game shown on its own as the loading scene would show it,
// stepping until something holds, and the sounds the audio engine was asked to play, read by their keys of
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
#include "app/GameManager.h"
#include "app/PBase.h"
#include "app/SoundTemplate.h"
#include "framework/HXToolbar.h"
#include "kit/TQHandles.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/base/ResetRegistry.h"
#include "platform/engine/scene/Director.h"
#include "ship/FreeBoneInfo.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/Harness.h"

namespace mivel::test {

class MiniGameFixture : public ::testing::Test {
protected:
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override { srand48(7); }
    void TearDown() override {
        if (harness) settle(*harness);
        harness.reset();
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

    // Steps one frame at a time until `done` holds, for at most `seconds`.
    ::testing::AssertionResult stepUntil(const std::function<bool()>& done, double seconds) {
        return harness->runUntil(done, seconds);
    }
    void stepSeconds(double seconds) { harness->step(int(seconds * kFramesPerSecond + 0.5)); }

    // How often the audio engine was asked to start or stop one of the key's files.
    int timesPlayed(const TQSoundKey& key) const { return callsFor(key, eng::AudioCallKind::Play); }
    int timesStopped(const TQSoundKey& key) const { return callsFor(key, eng::AudioCallKind::Stop); }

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
