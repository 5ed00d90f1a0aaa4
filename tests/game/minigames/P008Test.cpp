// The wreck search played through touches on virtual time: the win, the time-up, the chest, the magnifier and
// its wobble, the reveal, the back key in each phase, bubbles and a recorded winning script.
#include "minigames/P008/P008.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/P008/_cucolorisNode.h"
#include "minigames/P008/_searchButton.h"
#include "minigames/P008/_timer008.h"
#include "minigames/common/_DL.h"
#include "tests/game/minigames/MiniGameFixture.h"
#include "tests/support/HandleTaps.h"

namespace {

using mivel::test::Harness;
using mivel::test::requestedScene;

// The tests count how often these keys were played, so a sound renamed in the game has to be
// renamed here as well.
const TQSoundKey kTick{"P008:sfx_05"};
const TQSoundKey kWinSound{"Common:win"};
const TQSoundKey kEmptySeaSound{"P008:sfx_01"};
const TQSoundKey kBubbleSound{"Common:bubble1"};
// The tests check that this text is absent from the log. If the wording of the logged message
// changes, change it here too, or those checks pass without testing anything.
constexpr const char* kSceneChangeRefused = "a scene change is under way";
// A point of the sea floor with no object, chest, frame or control on it.
const eng::Vec2 kEmptySea{600, 200};
// The cooling animation of the sample pack lasts 1 s.
constexpr double kCooling = 1.1;

// Helpers that play by touching the screen and then read the result from the game's own state. The
// list from getFinders is the record of progress: an object leaves it when it is found, and
// several helpers rely on that.
class P008Test : public mivel::test::MiniGameFixture {
protected:
    // Brings the game to the point where the search accepts taps: it waits for the story dialog,
    // lets it grow and closes it with its button. It returns a value, so it cannot use ASSERT
    // macros; a scene that fails to show comes back as null and each caller has to check for it.
    P008* start() {
        P008* game = show<P008>(1, 1);
        if (!game) return nullptr;
        EXPECT_TRUE(stepUntil([&] { return game->getStoryDialog() != nullptr; }, 1));
        stepSeconds(0.8);  // the dialog has grown
        EXPECT_TRUE(mivel::test::tap(*harness, *P008::kStoryDialog.button(_dialog::Button::Close)));
        EXPECT_TRUE(game->isStarted());
        return game;
    }
    // Returns a copy of the sprite pointers. A find removes an entry from the game's list, so a
    // loop that finds objects has to run over this copy and not over getFinders itself.
    std::vector<TQSprite*> objects(P008* game) const {
        std::vector<TQSprite*> sprites;
        for (const P008::Finder& finder : game->getFinders())
            sprites.push_back(finder.sprite);
        return sprites;
    }
    // Answers null once the object in the chest has been found, because its entry is then gone
    // from the list.
    TQSprite* chestObject(P008* game) const {
        for (const P008::Finder& finder : game->getFinders())
            if (finder.inChest) return finder.sprite;
        return nullptr;
    }
    // Taps the place where the node is drawn, not the node itself. A hidden node can be passed
    // too, and whatever takes touches at that point receives the tap.
    void tapNode(eng::Node* node) { harness->tap(Harness::worldCentre(*node)); }
    // Finds the object, opening the chest first when it lies inside.
    void find(P008* game, TQSprite* object) {
        TQSprite* box = P008::kBoxClose.in(game->getSceneJson());
        // The closed-chest picture is visible only while the chest is shut. Without that check,
        // the tap on a chest that is already open would close it and hide the object again.
        if (object == chestObject(game) && box->isVisible()) tapNode(box);
        tapNode(object);
    }
    // Found means absent from the list of finders, so a pointer that was never in the list counts
    // as found too. Pass sprites taken from objects() or chestObject().
    bool isFound(P008* game, TQSprite* object) const {
        for (TQSprite* left : objects(game))
            if (left == object) return false;
        return true;
    }
};

TEST_F(P008Test, SixFramesShowTheSilhouettesOfTheSixObjectsAndOneLiesInTheClosedChest) {
    P008* game = show<P008>(1, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getFinders().size(), 6u);
    std::vector<int> kinds;
    for (const P008::Finder& finder : game->getFinders()) {
        // The object and its silhouette point at each other through their user data, and both
        // directions are checked.
        auto* silhouette = static_cast<TQSprite*>(finder.sprite->getUserData());
        ASSERT_NE(silhouette, nullptr);
        EXPECT_EQ(silhouette->getUserData(), finder.sprite);
        EXPECT_EQ(_cucolorisNode::colouredFileOf(silhouette->getSpriteFileName()),
                  finder.sprite->getSpriteFileName());
        // Reads the three characters at index 13 of the file name as the object's number, which
        // ties the test to the length of the path before them. A name with no number there makes
        // std::stoi throw.
        kinds.push_back(std::stoi(finder.sprite->getSpriteFileName().substr(13, 3)));
    }
    // Sorting leaves the order of the list free and tests just the set: a repeated kind such as 1,
    // 2, 2, 4, 5, 6 fails.
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    TQSprite* inside = chestObject(game);
    ASSERT_NE(inside, nullptr);
    EXPECT_FALSE(inside->isVisible());
    EXPECT_TRUE(game->getCover()->isVisible()) << "nothing takes a tap before the story closes";
}

TEST_F(P008Test, FindingEveryObjectCompletesTheGameBeforeTheClockRunsOut) {
    P008* game = start();
    ASSERT_NE(game, nullptr);
    for (TQSprite* object : objects(game)) {
        find(game, object);
        EXPECT_TRUE(isFound(game, object));
    }
    EXPECT_TRUE(game->isAllFound());
    EXPECT_FALSE(game->getTimer()->isRunning()) << "the last find stops the clock at once";
    // Kept for the last line of the test, which shows that the clock stood still through the
    // reveals and the way out.
    int left = game->getTimer()->getCurrent();
    EXPECT_GT(left, 0);
    EXPECT_FALSE(game->isGameCompleted()) << "the reveals are still under way";
    ASSERT_TRUE(stepUntil([&] { return game->isGameCompleted(); }, 5));
    EXPECT_EQ(timesPlayed(kWinSound), 1);
    // A reveal whose clip area is as high as its content shows the whole picture, so completion
    // must not come while one is still partly covered.
    for (_cucolorisNode* reveal : game->getReveals())
        EXPECT_EQ(reveal->getClipArea().size.height, reveal->getContentSize().height);
    ASSERT_TRUE(stepUntil([&] { return requestedScene() == GameNumber::OceanScene; }, 6));
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
    EXPECT_FALSE(game->isFailed());
    // Ticks belong to the last ten seconds, and this win comes well before them.
    EXPECT_EQ(timesPlayed(kTick), 0);
    EXPECT_EQ(game->getTimer()->getCurrent(), left);
}

TEST_F(P008Test, WithoutAFindTheClockTicksTheLastTenSecondsAndTheTimeUpDialogReturnsToTheOcean) {
    P008* game = show<P008>(1, 1);
    ASSERT_NE(game, nullptr);
    // The story closes by itself after 6 s.
    ASSERT_TRUE(stepUntil([&] { return game->isStarted(); }, 7));
    // The clock starts at 60: the back key test reads 53 after 7 s. A limit of 62 s leaves two
    // seconds to spare.
    ASSERT_TRUE(stepUntil([&] { return game->isFailed(); }, 62));
    EXPECT_EQ(timesPlayed(kTick), 10) << "from 9 down to 0";
    EXPECT_EQ(game->getTimer()->getCurrent(), 0);
    ASSERT_NE(game->getTimeUpDialog(), nullptr);
    stepSeconds(0.2);
    // Two digits, both showing the picture for zero, make up 00.
    EXPECT_EQ(game->getTimer()->shownFiles(),
              (std::vector<std::string>{"game/P008/shu/000.png", "game/P008/shu/000.png"}));
    // Objects no longer count once time is up.
    TQSprite* object = objects(game).back();
    find(game, object);
    EXPECT_FALSE(isFound(game, object));
    EXPECT_EQ(requestedScene(), GameNumber::None);
    ASSERT_TRUE(stepUntil([&] { return requestedScene() == GameNumber::OceanScene; }, 3.2));
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
    // Runs on after the request, so that a second attempt to leave would have time to reach the
    // log.
    stepSeconds(1);
    EXPECT_FALSE(harness->logged(kSceneChangeRefused));
}

// Each case ends the dialog by hand and then lets its own closing time pass. Two ways out must
// still make a single scene change.
TEST_F(P008Test, TheTimeUpDialogLeavesOnceWhicheverWayItEnds) {
    struct Case {
        const char* name;
        double closeAfter;  // seconds after time up
        bool byBackKey;
    };
    // The second case closes at 2.6 s, shortly before the dialog would leave by itself, so that
    // the two endings nearly meet.
    for (Case c : {Case{"close button early", 1.0, false},
                   Case{"close button just before its time", 2.6, false}, Case{"back key", 1.0, true}}) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh scene by calling SetUp and TearDown by hand. GoogleTest also
        // calls both around the whole body, so the fixture has to bear SetUp twice in a row at the
        // start and TearDown twice at the end.
        SetUp();
        P008* game = show<P008>(1, 1);
        ASSERT_NE(game, nullptr);
        // The limit covers the 6 s until the story closes by itself plus the 60 s of the clock.
        ASSERT_TRUE(stepUntil([&] { return game->isFailed(); }, 70));
        stepSeconds(c.closeAfter);
        if (c.byBackKey) {
            harness->pressBack();
        } else {
            ASSERT_TRUE(mivel::test::tap(*harness, *P008::kTimeUpDialog.button(_dialog::Button::Close)));
        }
        EXPECT_TRUE(game->isLeaving());
        EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
        // Goes past the dialog's own closing time, when a timer left running would ask for a
        // second scene change.
        stepSeconds(3);
        EXPECT_FALSE(harness->logged(kSceneChangeRefused));
        TearDown();
    }
}

TEST_F(P008Test, TheObjectInTheChestCanOnlyBeFoundWhileTheChestIsOpen) {
    P008* game = start();
    ASSERT_NE(game, nullptr);
    TQSprite* inside = chestObject(game);
    ASSERT_NE(inside, nullptr);
    TQLayerJson* layout = game->getSceneJson();
    TQSprite* box = P008::kBoxClose.in(layout);
    // Hidden in the closed chest, the object takes no tap: the chest under it does, and opens.
    tapNode(inside);
    EXPECT_FALSE(isFound(game, inside));
    EXPECT_TRUE(P008::kBoxOpenBack.in(layout)->isVisible());
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(inside->isVisible());
    tapNode(inside);
    EXPECT_TRUE(isFound(game, inside));
    // The chest now only opens and closes.
    tapNode(box);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(P008::kBoxOpenFront.in(layout)->isVisible());
    // The sprite is still read after its find, so it has to outlive its entry in the list of
    // finders.
    EXPECT_FALSE(inside->isVisible());
    tapNode(box);
    EXPECT_FALSE(box->isVisible());
    // The chest is open again here, yet the found object stays hidden: opening must not bring it
    // back.
    EXPECT_FALSE(inside->isVisible());
}

TEST_F(P008Test, TheMagnifierGivesThreeHintsWithCoolingBetweenThem) {
    P008* game = start();
    ASSERT_NE(game, nullptr);
    _searchButton* search = game->getSearchButton();
    TQSprite* arrow = game->getArrow();
    std::vector<const void*> pointedAt;
    for (int use = 1; use <= 3; ++use) {
        SCOPED_TRACE(use);
        tapNode(search);
        EXPECT_EQ(search->getUsesMade(), use);
        EXPECT_TRUE(arrow->isVisible());
        // The arrow's user data is the object it points at. The pointers are collected just to
        // compare them.
        pointedAt.push_back(arrow->getUserData());
        // The third use goes straight to Spent, so there is no cooling to wait for after it.
        if (use < 3) {
            EXPECT_EQ(search->getState(), _searchButton::Cooling);
            tapNode(search);
            EXPECT_EQ(search->getUsesMade(), use) << "no hint while cooling";
            stepSeconds(kCooling);
            EXPECT_EQ(search->getState(), _searchButton::Ready);
        }
    }
    EXPECT_EQ(search->getState(), _searchButton::Spent);
    EXPECT_EQ(search->getClipLayer()->getClipArea().size.width, 0) << "only the spent picture shows";
    tapNode(search);
    EXPECT_EQ(search->getUsesMade(), 3);
    std::sort(pointedAt.begin(), pointedAt.end());
    // std::unique drops equal neighbours, and sorting has put equal pointers side by side. It
    // returns the old end exactly when no object was hinted twice.
    EXPECT_EQ(std::unique(pointedAt.begin(), pointedAt.end()), pointedAt.end()) << "each hint a new object";
    // Finding the object the arrow points at takes the arrow away.
    auto* pointed = static_cast<TQSprite*>(const_cast<void*>(arrow->getUserData()));
    // The hint may point at the object in the chest, so this goes through find, which opens the
    // chest when needed.
    find(game, pointed);
    EXPECT_FALSE(arrow->isVisible());
    EXPECT_EQ(arrow->getUserData(), nullptr);
}

TEST_F(P008Test, WithOneObjectLeftAndTheArrowOnItTheMagnifierSpendsNothing) {
    P008* game = start();
    ASSERT_NE(game, nullptr);
    std::vector<TQSprite*> all = objects(game);
    // Writing i + 1 < size leaves out the last object and also holds for an empty list, where size
    // - 1 would wrap round.
    for (size_t i = 0; i + 1 < all.size(); ++i)
        find(game, all[i]);
    tapNode(game->getSearchButton());
    EXPECT_EQ(game->getArrow()->getUserData(), all.back());
    // Waits out the cooling, so that the next tap is refused because of the arrow and not because
    // the button is still busy.
    stepSeconds(kCooling);
    tapNode(game->getSearchButton());
    EXPECT_EQ(game->getSearchButton()->getUsesMade(), 1);
    EXPECT_EQ(game->getSearchButton()->getState(), _searchButton::Ready);
}

TEST_F(P008Test, ThreeTapsOnEmptySeaWobbleTheMagnifierOnlyWhileItIsReadyWithUsesLeft) {
    P008* game = start();
    ASSERT_NE(game, nullptr);
    _searchButton* search = game->getSearchButton();
    auto threeTaps = [&] {
        for (int i = 0; i < 3; ++i)
            harness->tap(kEmptySea);
    };
    threeTaps();
    EXPECT_EQ(timesPlayed(kEmptySeaSound), 3);
    EXPECT_EQ(game->getSpaceTaps(), 0) << "the wobble started and the count begins again";
    EXPECT_GT(search->getScale(), 1.0f);

    tapNode(search);  // cooling now
    threeTaps();
    // Taps are still counted while the magnifier cools, but they start no wobble and the count is
    // not cleared.
    EXPECT_EQ(game->getSpaceTaps(), 3);
    stepSeconds(kCooling);
    harness->tap(kEmptySea);
    // The count goes from 3 to 4 with this tap, so the wobble has to start at three or more and
    // not at exactly three.
    EXPECT_EQ(game->getSpaceTaps(), 0) << "ready again: the fourth tap wobbles";

    // A find resets the count.
    harness->tap(kEmptySea);
    harness->tap(kEmptySea);
    // Two taps are too few for a wobble, so the zero that follows can come only from the find.
    find(game, objects(game).front());
    EXPECT_EQ(game->getSpaceTaps(), 0);
}

TEST_F(P008Test, TheBackKeyClosesTheStoryOnceAndLeavesDuringTheSearch) {
    P008* game = show<P008>(1, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(stepUntil([&] { return game->getStoryDialog() != nullptr; }, 1));
    harness->pressBack();
    EXPECT_TRUE(game->isStarted());
    EXPECT_EQ(game->getStoryDialog(), nullptr);
    EXPECT_FALSE(game->getCover()->isVisible());
    EXPECT_EQ(requestedScene(), GameNumber::None) << "the key only closed the story";
    stepSeconds(7);  // past the story's own close
    // 60 less 7 s is 53. Had the story's own close started the clock again, another number would
    // show.
    EXPECT_EQ(game->getTimer()->getCurrent(), 53) << "one countdown, started once";
    harness->pressBack();
    EXPECT_EQ(requestedScene(), PBase::backTarget(GameNumber::P008));
}

TEST_F(P008Test, BubblesRiseOneAtATimeOnTheirOwnTracks) {
    P008* game = show<P008>(1, 1);
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->getBubbles().size(), 5u);
    for (TQSkeletonAnimation* bubble : game->getBubbles())
        EXPECT_FALSE(bubble->isVisible());
    // Each starts within 5 s, plays on the track of its place in the list, and hides again when it is over.
    std::vector<bool> risen(game->getBubbles().size(), false);
    // Steps one frame at a time, because a bubble that rises and hides between two longer steps
    // would be missed.
    for (double t = 0; t < 5.1; t += harness->host().frameStep()) {
        harness->step();
        for (size_t i = 0; i < risen.size(); ++i) {
            TQSkeletonAnimation* bubble = game->getBubbles()[i];
            if (bubble->isVisible()) {
                risen[i] = true;
                // The bubble's index in the list is also its track number, so asking on another
                // track would not find the animation.
                EXPECT_EQ(bubble->getPlayingAnimationName(int(i)), "aniIdle") << i;
            }
        }
    }
    EXPECT_EQ(risen, std::vector<bool>(risen.size(), true));
    EXPECT_GE(timesPlayed(kBubbleSound), 1);
}

TEST_F(P008Test, TheRecordedWinningScriptWinsFromTheLaunch) {
    // Also wins in the player: mivel --scene p008 --headless --frames 800 --replay <this file>.
    P008* game = replayFromLaunch<P008>(GameNumber::P008, "p008_win.jsonl");
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(game->isAllFound());
    EXPECT_TRUE(stepUntil([&] { return requestedScene() == GameNumber::OceanScene; }, 10));
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
}

}  // namespace
