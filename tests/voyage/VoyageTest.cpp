// The whole game played by the voyage player from a fresh install: welcome, pet, ship, decoration, the sea
// with its encounters, the games (each lost once where it can be), a friend delivered to its house, the heart
// counter and back, and a restart of the game in the middle that goes on from what was saved.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/CommonSound.h"
#include "app/GameApp.h"
#include "app/GameManager.h"
#include "app/PLoader.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQUtils.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/data/UserDefaults.h"
#include "platform/engine/render/Label.h"
#include "scenes/OceanScene.h"
#include "ship/ShipBase.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/voyage/SceneStrategy.h"
#include "tests/support/voyage/VoyagePlayer.h"

namespace {

using mivel::test::Harness;
using mivel::test::VoyagePlayer;
using mivel::test::VoyageProgress;

constexpr double kFirstLegSeconds = 1200;
constexpr double kWholeVoyageSeconds = 4000;
constexpr double kHeartFlight = 8;
// While games are missing, every one met sends the voyage back through the welcome scene, which starts the
// cycle of encounters again; the rest of the voyage then gets this long.
constexpr double kVoyageWithGapsSeconds = 1500;

// Whether every game of the encounter table has a scene.
bool everyGameBuilt() {
    for (int tag = 1; tag <= OceanScene::kTriggerCount; ++tag) {
        GameNumber game = OceanScene::gameOfTrigger(tag);
        if (game != GameNumber::None && !PLoader::getLoader(game)) return false;
    }
    return true;
}

// The saved keys that make a voyage go on after a restart.
std::map<std::string, int> savedKeys() {
    eng::UserDefaults& saved = eng::UserDefaults::getInstance();
    std::map<std::string, int> keys;
    for (const char* key : {"ShipTag", "LovingHeart", "PetTag"})
        keys[key] = saved.getIntegerForKey(key, -1);
    return keys;
}

// Which scene may follow which, as a child moves through the game (None: the game was closed).
bool mayFollow(GameNumber from, GameNumber to) {
    if (to == GameNumber::None) return true;
    switch (from) {
        case GameNumber::None:
            return to == GameNumber::Welcome;
        case GameNumber::Welcome:
            return to == GameNumber::Select;
        case GameNumber::Select:
            return to == GameNumber::SelectShip;
        case GameNumber::SelectShip:
            return to == GameNumber::DecorateShip;
        case GameNumber::DecorateShip:
            return to == GameNumber::OceanScene;
        case GameNumber::OceanScene:
            // A game nobody built yet falls back to the welcome scene.
            return to == GameNumber::DecorateShip || to == GameNumber::Welcome || miniGameIndex(to) >= 1;
        default:
            return to == GameNumber::OceanScene;
    }
}

class Voyage : public ::testing::Test {
protected:
    void SetUp() override {
        ShipBase::resetForTests();
        GameManager::getInstance()->resetForTests();
        TQUtils::resetForTests();
        Common::sound.resetForTests();
        harness = std::make_unique<Harness>(&app);
        player = std::make_unique<VoyagePlayer>(*harness, app);
    }
    void TearDown() override {
        mivel::test::settle(*harness);
        player.reset();
        harness.reset();
        TQLayerJsonPreload::getInstance()->shutdownForTesting();
        ShipBase::resetForTests();
        Common::sound.resetForTests();
        TQUtils::resetForTests();
    }
    const VoyageProgress& progress() const { return player->progress(); }

    bool atSea() const { return player->sceneAtRest() == GameNumber::OceanScene; }
    // The counter on screen and the saved count agree with the hearts the player earned, once the heart of a
    // game just left has flown into the counter.
    void expectHeartsCounted() {
        eng::Label* shown = mivel::test::find(OceanScene::kHeartNumber);
        ASSERT_NE(shown, nullptr);
        std::string expected = std::to_string(progress().expectedHearts);
        player->waitFor(
            [&] {
                return shown->getString() == expected &&
                       GameManager::getInstance()->getLovingHeart() == progress().expectedHearts;
            },
            kHeartFlight);
        EXPECT_EQ(GameManager::getInstance()->getLovingHeart(), progress().expectedHearts)
            << player->summary() << player->lastNotes();
        EXPECT_EQ(shown->getString(), expected);
    }
    // Every game the player knows was won; every game that can be lost was lost once; every other game
    // met at sea fell back to the welcome scene.
    bool everyGamePlayed() const {
        for (int n = int(GameNumber::P001); n <= int(GameNumber::P010); ++n) {
            auto game = GameNumber(n);
            const mivel::test::SceneStrategy* strategy = mivel::test::strategyFor(game);
            bool met = false;
            for (int tag = 1; tag <= OceanScene::kTriggerCount; ++tag)
                met |= OceanScene::gameOfTrigger(tag) == game && progress().encountersMet.count(tag);
            if (!met) return false;
            if (!strategy) {
                if (!progress().fellBack.count(game)) return false;
                continue;
            }
            if (!progress().won.count(game)) return false;
            if (strategy->canBeLost && !progress().lost.count(game)) return false;
        }
        return true;
    }
    bool everyEncounterMet() const {
        return int(progress().encountersMet.size()) == OceanScene::kTriggerCount;
    }

    GameApp app;
    std::unique_ptr<Harness> harness;
    std::unique_ptr<VoyagePlayer> player;
};

TEST_F(Voyage, AFreshGameIsPlayedThroughEveryEncounterAndGameAndGoesOnAfterARestart) {
    // First leg: to a friend delivered to its house and the heart counter tapped, back at sea.
    ASSERT_TRUE(player->playUntil(
        [&] { return progress().deliveries > 0 && progress().heartTaps > 0 && atSea(); }, kFirstLegSeconds));
    const std::vector<GameNumber> start{GameNumber::Welcome, GameNumber::Select, GameNumber::SelectShip,
                                        GameNumber::DecorateShip, GameNumber::OceanScene};
    ASSERT_GE(progress().scenes.size(), start.size());
    EXPECT_EQ(std::vector<GameNumber>(progress().scenes.begin(), progress().scenes.begin() + 5), start);
    EXPECT_GE(progress().won.count(GameNumber::P001), 1u) << "the friend came aboard in the rescue game";
    expectHeartsCounted();
    EXPECT_FALSE(GameManager::getInstance()->m_friendAboard) << "the friend is home";
    EXPECT_EQ(GameManager::getInstance()->m_friendAboard, player->progress().deliveries == 0);

    // Quit and start again: the saved keys are what they were, and the voyage goes on from them.
    std::map<std::string, int> before = savedKeys();
    player->restartGame();
    EXPECT_EQ(savedKeys(), before);
    ASSERT_TRUE(player->playUntil([&] { return atSea(); }, 120));
    expectHeartsCounted();

    // Every encounter met, every game the player knows won (and lost once where it can be), goods taken to
    // their house; a game met that has no scene yet falls back to the welcome scene, which starts the cycle
    // of encounters again, so a voyage with gaps takes longer.
    bool complete = everyGameBuilt();
    ASSERT_TRUE(player->playUntil(
        [&] { return atSea() && everyEncounterMet() && everyGamePlayed() && progress().goodsDeliveries > 0; },
        complete ? kWholeVoyageSeconds : kVoyageWithGapsSeconds))
        << player->summary() << player->lastNotes();
    for (GameNumber game : progress().fellBack)
        EXPECT_EQ(PLoader::getLoader(game), nullptr) << gameNumberName(game);
    EXPECT_EQ(progress().fellBack.empty(), complete) << player->summary();
    EXPECT_FALSE(GameManager::getInstance()->m_goodsAboard) << "the goods are home";
    expectHeartsCounted();
    // What the voyage did, for whoever reads the run.
    std::printf("%s", player->summary().c_str());

    for (size_t i = 1; i < progress().scenes.size(); ++i) {
        EXPECT_TRUE(mayFollow(progress().scenes[i - 1], progress().scenes[i]))
            << gameNumberName(progress().scenes[i - 1]) << " then " << gameNumberName(progress().scenes[i])
            << " at " << i;
    }
    for (const eng::LogLine& line : harness->logLines())
        EXPECT_NE(line.level, eng::LogLevel::Error) << line.tag << ": " << line.message;
}

}  // namespace
