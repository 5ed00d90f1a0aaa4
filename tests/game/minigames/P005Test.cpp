// The life-ring rescue played through touches on virtual time: every animal pulled aboard to the win, a throw
// into open water that catches the lowest animal near the ring or nobody, taps while the rope is busy, a pull
// with no landing zone on its way, the rope's aim and the ring's place, the seats on the boat, the draw of
// the animals, the sea sound and the back key.
#include "minigames/P005/P005.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kit/TQLayer.h"
#include "kit/TQLayerJson.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/P005/_pet005.h"
#include "minigames/common/_DL.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

using mivel::test::requestedScene;

// Sounds are compared by key: a throw, a rope that comes back empty, an animal that arrives and
// the win each have their own, so the counts tell which path the game took.
const TQSoundKey kThrowSound{"P005:sfx_01"};
const TQSoundKey kEmptyReelSound{"P005:sfx_03"};
const TQSoundKey kBoardedSound{"P005:sfx_05"};
const TQSoundKey kWinSound{"Common:win"};
const TQSoundKey kOceanSound{"BGM:ocean"};
const TQSoundKey kHelpBoy{"P005:voice02_boy"};
const TQSoundKey kHelpGirl{"P005:voice02_girl"};
// This must match the text of the game's log line, since the test searches the log for it.
constexpr const char* kBackRefused = "the back key waits for the running sequence to end";
// Long enough for any throw and pull of the sample layout (out at 512, in at 64 points a second).
constexpr double kLongestThrow = 12;

// The helpers hide what is awkward about moving animals: where to tap one, how to hold one still,
// and how long a throw can last. Positions passed in and out are world points, the same as taps.
class P005Test : public mivel::test::MiniGameFixture {
protected:
    P005* start(int petTag = 1) {
        P005* game = show<P005>(1, petTag);
        if (!game) return nullptr;
        // The ring does not exist yet when the layer is first shown, so a test that taps too early
        // would have nothing to throw.
        EXPECT_TRUE(stepUntil([&] { return game->getRing() != nullptr; }, 0.5));
        return game;
    }
    // A world point in the animal's touch band (over its head).
    static eng::Vec2 headTap(_pet005* pet) {
        // The band runs from 10 points below the head point up to 20 below the animal's top, and
        // its middle is tapped. With a height of 120 and a head at 70 that is (60 + 100) / 2 = 80.
        // Animals swim, so the point has to be worked out afresh for each tap.
        float headY = pet->convertToNodeSpace(pet->getLineMoveToWV2()).y;
        float top = pet->getContentSize().height - 20;
        return pet->convertToWorldSpace({pet->getContentSize().width / 2, (headY - 10 + top) / 2});
    }
    // Stops the animal and puts its head on a world point.
    static void freezeHeadAt(_pet005* pet, eng::Vec2 world) {
        // Stopping comes first, or the swim would carry the animal away from the point again.
        pet->stopSwimming();
        pet->updatePositionByLine(world);
    }
    ::testing::AssertionResult waitIdle(P005* game) {
        // The slow way in takes most of the time: a rope of 600 points needs about 1.2 s out and
        // 9.4 s in, which fits into the 12 s.
        return stepUntil([&] { return game->getThrowState() == P005::kIdle; }, kLongestThrow);
    }
};

TEST_F(P005Test, PullingEveryAnimalAboardWinsAndTheBackKeyWaitsForTheCompletion) {
    P005* game = start(1);
    ASSERT_NE(game, nullptr);
    EXPECT_FALSE(game->getCover()->isVisible());
    EXPECT_FALSE(game->getRing()->isVisible());
    // Kept from the start, because the list of swimmers shrinks as animals come aboard, and the
    // counts at the end are compared with this number.
    size_t animals = game->getSwimmers().size();
    ASSERT_GE(animals, 3u);
    // A pulled animal leaves this list, so the front is a different one each time round and the
    // loop ends when nobody is left in the water.
    while (!game->getSwimmers().empty()) {
        _pet005* pet = game->getSwimmers().front();
        SCOPED_TRACE(pet->getPetTag());
        harness->tap(headTap(pet));
        ASSERT_EQ(game->getThrowState(), P005::kThrowing);
        // A tap on an animal ties it to the rope at once, before the ring reaches it; a throw into
        // open water chooses only at the end of its flight.
        ASSERT_EQ(game->getPetOnLine(), pet);
        ASSERT_TRUE(stepUntil([&] { return game->getThrowState() == P005::kPulling; }, 2));
        EXPECT_EQ(pet->getSkeleton()->getAnimationName(0), "aniCircle");
        // While it pulls, the rope is drawn at another depth than during the throw.
        EXPECT_EQ(game->getLine()->getLocalZOrder(), P005::kRopePullingZOrder);
        ASSERT_TRUE(waitIdle(game));
        EXPECT_EQ(pet->getPetStatus(), _pet005::kAboard);
        EXPECT_TRUE(pet->isVisible());
        // A scale of 0 means that the rope is fully in, and only then may the next tap throw.
        EXPECT_EQ(game->getLine()->getScaleY(), 0);
        EXPECT_EQ(game->getPetOnLine(), nullptr);
    }
    // The log stays free of this text only if the landing zones ended the pulls. The test that
    // moves the zones away expects the same text to appear.
    EXPECT_FALSE(harness->logged("before the animal met a landing zone")) << "every pull crossed a zone";
    EXPECT_EQ(game->getAboard().size(), animals);
    EXPECT_EQ(timesPlayed(kBoardedSound), int(animals));
    // Which of the two voices calls for help is left open, so their counts are added.
    EXPECT_GE(timesPlayed(kHelpBoy) + timesPlayed(kHelpGirl), 1);
    EXPECT_FALSE(game->getBackView()->isVisible());
    ASSERT_NE(game->getFrontView(), nullptr);
    EXPECT_EQ(game->getFrontView()->getAnimationName(0), "aniWave");
    EXPECT_FALSE(P005::kSwimLayer.in(game->getSceneJson())->isEnabled());
    // The game is won: the back key must not take the child away before the heart.
    harness->pressBack();
    EXPECT_TRUE(harness->logged(kBackRefused));
    EXPECT_EQ(requestedScene(), GameNumber::None);
    // The extra 0.1 s covers the frames by which the delay can run over.
    ASSERT_TRUE(stepUntil([&] { return game->isGameCompleted(); }, P005::kFinishDelay + 0.1));
    EXPECT_EQ(timesPlayed(kWinSound), 1);
    ASSERT_TRUE(stepUntil([&] { return requestedScene() == GameNumber::OceanScene; }, 5));
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
}

TEST_F(P005Test, AThrowIntoOpenWaterCatchesTheLowestAnimalWhoseCatchSquareHoldsTheTip) {
    P005* game = start();
    ASSERT_NE(game, nullptr);
    std::vector<_pet005*> pets = game->getSwimmers();
    const eng::Vec2 q{420, 480};
    // The other animals are parked far to the right, the first of them at x = 1100 + 80 = 1180, so
    // that only two can be near the tip at x = 420.
    for (size_t i = 2; i < pets.size(); ++i)
        freezeHeadAt(pets[i], {1100.0f + 40 * float(i), 650});
    // Both catch squares hold q, both touch bands start above it; the second animal is lower.
    freezeHeadAt(pets[0], {q.x, q.y + 15});
    // The heads are at heights 495 and 492, so the second animal is lower by 3 points. It is also
    // not first in the list, so a game that took the first match would fail here.
    freezeHeadAt(pets[1], {q.x + 4, q.y + 12});
    // This must hold for the test to mean anything: a point inside a touch band would pick that
    // animal directly instead of letting the ring choose.
    ASSERT_FALSE(pets[0]->isTouchBy(q));
    ASSERT_FALSE(pets[1]->isTouchBy(q));
    harness->tap(q);
    EXPECT_EQ(game->getPetOnLine(), nullptr) << "no animal was tapped";
    ASSERT_TRUE(stepUntil([&] { return game->getThrowState() == P005::kPulling; }, 2));
    // The choice is made when the throw turns into the pull, and the animal that was passed over
    // goes on swimming.
    EXPECT_EQ(game->getPetOnLine(), pets[1]);
    EXPECT_EQ(pets[0]->getPetStatus(), _pet005::kSwimming);
    ASSERT_TRUE(waitIdle(game));
    EXPECT_EQ(pets[1]->getPetStatus(), _pet005::kAboard);
    EXPECT_EQ(game->getAboard(), std::vector<_pet005*>{pets[1]});
}

TEST_F(P005Test, AThrowThatCatchesNobodyIsReeledInEmptyAndTapsWhileTheRopeIsBusyAreIgnored) {
    P005* game = start();
    ASSERT_NE(game, nullptr);
    // The animals are frozen well to the right of the tap at x = 250, so none can swim into the
    // ring's way during the throw.
    std::vector<_pet005*> pets = game->getSwimmers();
    for (size_t i = 0; i < pets.size(); ++i)
        freezeHeadAt(pets[i], {900.0f + 80 * float(i), 600});
    harness->tap({250, 450});
    ASSERT_EQ(game->getThrowState(), P005::kThrowing);
    harness->step();
    // After one frame the rope is hardly longer than nothing. A direction found by dividing by its
    // length could turn into NaN and spoil the ring's place.
    eng::Vec2 ring = game->getRing()->getPosition();
    EXPECT_TRUE(std::isfinite(ring.x) && std::isfinite(ring.y)) << "the rope has no length yet";
    // Busy while the rope flies and while it comes back: a tap right on an animal does nothing.
    harness->tap(headTap(pets[0]));
    EXPECT_EQ(game->getPetOnLine(), nullptr);
    ASSERT_TRUE(stepUntil([&] { return game->getThrowState() == P005::kPulling; }, 2));
    EXPECT_TRUE(std::isfinite(game->getRing()->getPositionX()));
    harness->tap(headTap(pets[0]));
    EXPECT_EQ(game->getPetOnLine(), nullptr);
    // The two taps on an animal started no throw of their own, so one throw and one empty reel are
    // heard.
    EXPECT_EQ(timesPlayed(kThrowSound), 1);
    EXPECT_EQ(timesPlayed(kEmptyReelSound), 1);
    ASSERT_TRUE(waitIdle(game));
    EXPECT_FALSE(game->getRing()->isVisible());
    EXPECT_EQ(game->getBackView()->getAnimationName(0), "aniIdle");
    EXPECT_EQ(game->getLine()->getScaleY(), 0);
    EXPECT_TRUE(game->getAboard().empty());
    for (_pet005* pet : pets)
        EXPECT_EQ(pet->getPetStatus(), _pet005::kSwimming);
}

TEST_F(P005Test, APullThatMeetsNoLandingZoneEndsWhenTheRopeIsIn) {
    P005* game = start();
    ASSERT_NE(game, nullptr);
    // Moved far below the screen, the zones cannot be met on the way in, so the pull has to end by
    // the rope's length alone.
    for (TQLayer* zone : game->getLandingZones())
        zone->setPositionY(-2000);
    _pet005* pet = game->getSwimmers().front();
    harness->tap(headTap(pet));
    ASSERT_TRUE(stepUntil([&] { return game->getThrowState() == P005::kPulling; }, 2));
    ASSERT_TRUE(waitIdle(game));
    EXPECT_TRUE(harness->logged("before the animal met a landing zone"));
    // The animal is saved all the same, only later than with a zone.
    EXPECT_EQ(pet->getPetStatus(), _pet005::kAboard);
    // The game goes on: the next animal can be thrown to.
    harness->tap(headTap(game->getSwimmers().front()));
    EXPECT_EQ(game->getThrowState(), P005::kThrowing);
}

TEST_F(P005Test, TheRopePointsAtItsTargetOnEverySideAndTheRingSitsBeyondItsTip) {
    // The offsets of 300 points on each axis make the angles easy to check: 300 right and 300 up
    // is 45 degrees. Rotation counts clockwise from straight up, so targets on the left are
    // negative.
    const eng::Vec2 base{681, 190};
    struct Aim {
        const char* name;
        eng::Vec2 target;
        float rotation;
    };
    // The case below right shows that the signs of both offsets matter: 300 right and 300 down is
    // 135, while the plain ratio of the two would give -45.
    for (Aim c : {Aim{"straight up", {681, 490}, 0}, Aim{"up right", {981, 490}, 45},
                  Aim{"up left", {381, 490}, -45}, Aim{"level right", {981, 190}, 90},
                  Aim{"level left", {381, 190}, -90}, Aim{"below right", {981, -110}, 135}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(P005::ropeRotation(c.target, base), c.rotation, 1e-3);
    }
    struct Ring {
        const char* name;
        eng::Vec2 tip, ring;
    };
    // The ring sits 45 points past the tip along the rope. For the tip at {981, 590} the rope runs
    // 300 across and 400 up, 500 long, so the ring is 45 * 0.6 = 27 further right and 45 * 0.8 =
    // 36 higher. A rope with no length has no direction, and the ring then goes straight up.
    for (Ring c : {Ring{"rope drawn in", base, {681, 235}}, Ring{"straight up", {681, 490}, {681, 535}},
                   Ring{"up right", {981, 590}, {1008, 626}}, Ring{"level left", {381, 190}, {336, 190}}}) {
        SCOPED_TRACE(c.name);
        eng::Vec2 ring = P005::ringPosition(base, c.tip);
        EXPECT_NEAR(ring.x, c.ring.x, 1e-3);
        EXPECT_NEAR(ring.y, c.ring.y, 1e-3);
    }
}

TEST_F(P005Test, AnimalsSitInARowOnTheBoatAndATortoiseComingThirdSitsAtTheBottom) {
    P005* game = start(1);
    ASSERT_NE(game, nullptr);
    TQLayerJson* layout = game->getSceneJson();
    eng::Rect seats = P005::kBoard.in(layout)->getContentRectInWorld();
    // The area is given in world coordinates, while the animals' positions are compared in the
    // layout's, so its corner is converted first.
    seats.origin = layout->convertToNodeSpace(seats.origin);
    std::vector<_pet005*> pets;
    for (int tag : {2, 3, 4}) {
        _pet005* pet = _pet005::create(tag, layout);
        ASSERT_NE(pet, nullptr);
        // The animals are put aboard directly, without a throw, in the order that fixes their
        // seats.
        pet->setInBoard();
        game->petBoard(pet);
        pets.push_back(pet);
    }
    EXPECT_EQ(pets[0]->getPosition(), eng::Vec2(seats.origin.x, seats.origin.y + 50));
    // Seats have no fixed width: each animal starts where the one before it ends.
    EXPECT_EQ(pets[1]->getPositionX(), pets[0]->getPositionX() + pets[0]->getContentSize().width);
    // The second animal's height is tested only as a range within the seats, unlike the first, 50
    // points up, and the third, with tag 4, at the very bottom.
    EXPECT_GE(pets[1]->getPositionY(), seats.origin.y);
    EXPECT_LT(pets[1]->getPositionY(), seats.getMaxY());
    EXPECT_EQ(pets[2]->getPositionX(), pets[1]->getPositionX() + pets[1]->getContentSize().width);
    EXPECT_EQ(pets[2]->getPositionY(), seats.origin.y);
    for (_pet005* pet : pets)
        EXPECT_EQ(pet->getLocalZOrder(), P005::kAboardZOrder);
}

TEST_F(P005Test, ThreeToFiveOtherAnimalsSwimAndNeverThePlayersOwnPet) {
    for (int own = 1; own <= 6; ++own) {
        SCOPED_TRACE(own);
        // Set up and torn down by hand so that each own pet gets a fresh game. The test framework
        // makes its own calls around the whole test, so SetUp and TearDown must both bear being
        // called twice in a row.
        SetUp();
        P005* game = show<P005>(1, own);
        ASSERT_NE(game, nullptr);
        std::vector<int> tags;
        for (_pet005* pet : game->getSwimmers())
            tags.push_back(pet->getPetTag());
        EXPECT_GE(tags.size(), 3u);
        EXPECT_LE(tags.size(), 5u);
        EXPECT_EQ(std::count(tags.begin(), tags.end(), own), 0);
        // The search below compares neighbours only, so equal tags must first be brought together:
        // 5, 2, 5 would pass unsorted.
        std::sort(tags.begin(), tags.end());
        EXPECT_EQ(std::adjacent_find(tags.begin(), tags.end()), tags.end()) << "each animal once";
        TearDown();
    }
}

TEST_F(P005Test, TheSeaSoundsFromTheFirstFrameAndEveryTenSecondsAsOneInstance) {
    P005* game = start();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(timesPlayed(kOceanSound), 1);
    // Just over one interval, so that one more start falls into it but not a second.
    stepSeconds(P005::kWaveSoundInterval + 0.1);
    EXPECT_EQ(timesPlayed(kOceanSound), 2);
    EXPECT_GE(timesStopped(kOceanSound), 1) << "stopped before it starts again";
}

TEST_F(P005Test, TheBackKeyDuringAThrowLeavesTheGameWithoutAHeart) {
    P005* game = start();
    ASSERT_NE(game, nullptr);
    harness->tap(headTap(game->getSwimmers().front()));
    // The rope is still on its way at this point, and unlike the win sequence a throw does not
    // hold the key back.
    stepSeconds(0.5);
    harness->pressBack();
    EXPECT_EQ(requestedScene(), PBase::backTarget(GameNumber::P005));
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
    // Frames go on after the request to leave, so that whatever the interrupted throw still has
    // running is played out as well.
    stepSeconds(2);
}

TEST_F(P005Test, TheRecordedWinningScriptPullsEveryAnimalAboardFromTheLaunch) {
    // Also wins in the player: mivel --scene p005 --headless --frames 2000 --replay <this file>. The animals
    // start where the launch's clock seeds them, so the script's taps find them there.
    P005* game = replayFromLaunch<P005>(GameNumber::P005, "p005_win.jsonl");
    ASSERT_NE(game, nullptr);
    // The script may end while the last pull is still under way, so both conditions are waited
    // for: nobody in the water and the rope idle.
    EXPECT_TRUE(stepUntil([&] { return game->getSwimmers().empty() && game->getThrowState() == P005::kIdle; },
                          kLongestThrow));
    EXPECT_TRUE(stepUntil([&] { return game->isGameCompleted(); }, P005::kFinishDelay + 0.1));
    EXPECT_TRUE(stepUntil([&] { return requestedScene() == GameNumber::OceanScene; }, 5));
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
}

}  // namespace
