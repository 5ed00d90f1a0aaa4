// The encounters of the ocean as a child meets them: tapped ones lead to their game 1.6 s after the tap, the
// storm, the pirates and the drowning animal start theirs by themselves at 80 degrees, the treasure map plays
// and brings the next encounter, and holding the ship from a fresh voyage reaches an encounter's game.
#include <gtest/gtest.h>

#include <set>

#include "minigames/P001/P001.h"
#include "tests/game/scenes/OceanFixture.h"

namespace {

// Pairs the tag handed to makeCurrent() with the scene that a tap on that encounter must request.
struct TapCase {
    int tag;
    GameNumber game;
};

TEST_F(OceanFixture, ATappedEncounterLeadsToItsGameOneAndAHalfSecondsLaterWithTheSeaSaved) {
    // Tags 4, 6 and 7 are absent because they start by themselves, and 9 because it plays without
    // leaving the ocean; each has its own test below.
    const TapCase cases[] = {{1, GameNumber::P001}, {3, GameNumber::P002},  {5, GameNumber::P004},
                             {8, GameNumber::P007}, {10, GameNumber::P008}, {11, GameNumber::P009},
                             {12, GameNumber::P010}};
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.tag);
        OceanScene* scene = open();
        ASSERT_NE(scene, nullptr);
        // A second of sailing comes first, so the rotations compared below belong to a voyage
        // under way.
        hold(60);
        TQSprite* encounter = encounterAt(c.tag, 70);
        ASSERT_NE(encounter, nullptr);
        harness.tap(mivel::test::Harness::worldCentre(*encounter));
        EXPECT_FALSE(scene->isSailing());
        double seconds = secondsUntilRequested(c.game, 3);
        EXPECT_NEAR(seconds, 1.6, 0.05);
        EXPECT_FLOAT_EQ(GameManager::getInstance()->m_viewRotation1, scene->getView(0)->getRotation());
        EXPECT_FLOAT_EQ(GameManager::getInstance()->m_viewRotation2, scene->getView(1)->getRotation());
        mivel::test::settle(harness);
        // The GameManager outlives the scene, so the rotation saved in this pass is reset before
        // the next one opens the ocean.
        GameManager::getInstance()->initSceneRotate();
    }
}

// The seconds run from the moment the ship stops to the request for the game. The voices are
// alternatives: their plays are added up and must come to exactly one.
struct EventCase {
    int tag;
    GameNumber game;
    double seconds;
    std::vector<std::string> voices;
};

TEST_F(OceanFixture, StormPiratesAndTheDrowningAnimalStartTheirGameByThemselvesAtEightyDegrees) {
    PBase::setPetTag(4);  // a boy's voice
    const EventCase cases[] = {{4, GameNumber::P003, 3.7, {"voice00_P3_boy"}},
                               {6, GameNumber::P005, 1.0, {"voice18_boy", "voice18_girl"}},
                               {7, GameNumber::P006, 3.5, {"voice00_P6_boy"}}};
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.tag);
        OceanScene* scene = open();
        ASSERT_NE(scene, nullptr);
        // Half a degree short of 80, so the tap meets an event that has not begun and only sailing
        // on can start it.
        TQSprite* encounter = encounterAt(c.tag, 79.5f);
        harness.tap(mivel::test::Harness::worldCentre(*encounter));
        EXPECT_EQ(mivel::test::requestedScene(), GameNumber::None) << "cannot be tapped";
        press();
        // Zero is allowed because press() already steps a frame; a timeout gives -1 and fails.
        ASSERT_GE(secondsUntil([&] { return !scene->isSailing(); }, 0.2), 0);
        EXPECT_GE(scene->getTriggerAngle(), 80);
        EXPECT_LT(scene->getTriggerAngle(), 80.125);
        EXPECT_EQ(mivel::test::countPlayed(harness, c.voices), 1);
        // Copied before the wait for the game, so a save made only when the scene changes would
        // not pass.
        float saved = GameManager::getInstance()->m_viewRotation1;
        EXPECT_FLOAT_EQ(saved, scene->getView(0)->getRotation()) << "saved when the event starts";
        EXPECT_NEAR(secondsUntilRequested(c.game, 5), c.seconds, 0.05);
        release();
        mivel::test::settle(harness);
        GameManager::getInstance()->initSceneRotate();
    }
}

TEST_F(OceanFixture, TheStormBringsTheNightAndRumblesWhileItIsCurrent) {
    OceanScene* scene = open();
    encounterAt(4, 60);
    int rumbles = played("sea_sfx_10");
    EXPECT_GE(rumbles, 1) << "at once when it becomes current";
    // Even two of the longest pauses, 2.5 s each, end after 5 s, so at least two more rumbles fit
    // into 5.5 s. Shorter pauses give more, hence the lower bound.
    harness.advance(5.5);
    EXPECT_GE(played("sea_sfx_10"), rumbles + 2) << "again every 1.5 or 2.5 s";
    EXPECT_EQ(scene->getNightFilter(), nullptr);
    encounterAt(4, 79.9f);
    // The single frame that press() steps must carry the storm from 79.9 past 80 degrees, as the
    // filter is checked straight after it.
    press();
    ASSERT_NE(scene->getNightFilter(), nullptr);
    harness.advance(1.6);
    // This 80 is the red value of the filter's colour once it has darkened, not an angle.
    EXPECT_EQ(scene->getNightFilter()->getColor().r, 80);
    release();
}

TEST_F(OceanFixture, TheTreasureMapPlaysWithoutLeavingAndBringsTheNextEncounter) {
    OceanScene* scene = open();
    TQSprite* map = encounterAt(9, 70);
    harness.tap(mivel::test::Harness::worldCentre(*map));
    // The map's end shows in the current trigger becoming another sprite. The limit of 9 s leaves
    // room beyond the expected 6.5 s, so a late change is reported with its time.
    double seconds = secondsUntil([&] { return scene->getCurrentTrigger() != map; }, 9);
    EXPECT_NEAR(seconds, 6.5, 0.1);
    EXPECT_EQ(mivel::test::requestedScene(), GameNumber::None);
    EXPECT_EQ(played("sea_sfx_14"), 1);
    EXPECT_EQ(played("sea_sfx_07"), 1);
    EXPECT_EQ(played("sea_sfx_13"), 1);
    // Touches are still off when the next encounter takes over and come back within the following
    // 0.55 s.
    EXPECT_FALSE(scene->getSceneJson()->isEnabled());
    harness.advance(0.55);
    EXPECT_TRUE(scene->getSceneJson()->isEnabled());
    EXPECT_FALSE(scene->isSailing());
}

TEST_F(OceanFixture, HoldingTheShipFromAFreshVoyageMeetsTheFriendInTheWaterAndItsTapAsksForTheRescue) {
    OceanScene* scene = open();
    ASSERT_NE(scene->getCurrentTrigger(), nullptr);
    EXPECT_EQ(scene->getCurrentTrigger()->getTag(), 1) << "every cycle starts with a friend in the water";
    int friendTag = GameManager::getInstance()->m_friendPetTag;
    EXPECT_NE(friendTag, PBase::getPetTag());
    // This call steps the first frame with the finger down, so 319 more make up the 320.
    press();
    // 320 frames to 75 degrees, where the friend calls.
    harness.step(319);
    // A boy has one greeting and a girl either of two, so the sum must be one in both cases. For a
    // boy the second girl's clip is counted too and has to stay at zero.
    EXPECT_EQ(played(PBase::isBoyPet(friendTag) ? "voice00_boy_hi_01" : "voice00_girl_hi_01") +
                  played("voice00_girl_hi_02"),
              1);
    release();
    harness.advance(0.51);
    harness.tap(mivel::test::Harness::worldCentre(*scene->getCurrentTrigger()));
    EXPECT_GT(secondsUntilRequested(GameNumber::P001, 2), 0);
    // The request comes before the change of scene, so the running layer gets a wait of its own.
    EXPECT_GT(secondsUntil([] { return mivel::test::runningLayer<P001>() != nullptr; }, 5), 0)
        << "the rescue runs";
}

TEST_F(OceanFixture, TheFriendToRescueIsNeitherThePlayersPetNorAKindAboardWhileAnotherIsFree) {
    PBase::setPetTag(1);
    OceanScene* scene = open();
    ShipBase* ship = scene->getShip();
    // Kind 2 boards as a friend and kind 3 as goods, so both sorts of cargo must rule their kind
    // out. With the player's pet 1, that leaves 4, 5 and 6.
    for (int kind : {2, 3}) {
        TQSprite* item = TQSprite::create("game/DecorateShip/item01.png");
        ASSERT_TRUE(ship->boardItem(item, kind == 2, kind, ship->getFreeGoodsBone()));
    }
    std::set<int> chosen;
    // Each call picks a friend anew. With three kinds drawn evenly, a given one would be missed
    // sixty times with a chance of (2/3)^60, far below one in a billion, so the full set can be
    // expected.
    for (int i = 0; i < 60; ++i) {
        encounterAt(1, 40);
        chosen.insert(GameManager::getInstance()->m_friendPetTag);
    }
    EXPECT_EQ(chosen, (std::set<int>{4, 5, 6}));
}

}  // namespace
