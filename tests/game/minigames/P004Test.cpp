// The fishing-net game on the sample pack, entered through the loading scene and played with real taps on
// virtual time: the targets and their dialog, throwing and hauling in, what happens to each kind of catch,
// the counters, the info button, the back key, the win with its heart and a damaged pack.
#include "minigames/P004/P004.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "framework/HXModalDialog.h"
#include "kit/TQButton.h"
#include "kit/TQLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/P004/_bloodInfo.h"
#include "minigames/P004/_dialog004.h"
#include "minigames/P004/_fish.h"
#include "platform/engine/scene/Director.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

using mivel::test::countPlayed;
using mivel::test::requestedScene;

// Tests of this sound use timesPlayed and timesStopped, which take a key; the others count with
// countPlayed, which takes bare names and adds up the plays of the names in its list.
const TQSoundKey kBeach{"BGM:beach"};

// Where the tests throw: in the water band, away from its edges.
const eng::Vec2 kThrowPoint{700, 150};

// The helpers build on one another: play() gets past the target dialog, place() clears the water
// before it puts fish down, and throwAndHaul() runs a throw to its end. They use EXPECT rather
// than ASSERT, so a failed step is recorded but the helper goes on, and a test must check the
// returned pointer itself.
class P004Test : public mivel::test::MiniGameFixture {
protected:
    // Enters the game and closes the target dialog with its button.
    P004* play() {
        // Entering can fail with null, which is passed on, so a test asserts the result before it
        // uses the game.
        P004* game = enter<P004>(GameNumber::P004);
        if (!game) return nullptr;
        // An open dialog is not enough: it must also report itself shown before its button is
        // pressed.
        EXPECT_TRUE(stepUntil([&] { return game->getOpenDialog() && game->getOpenDialog()->isShown(); }, 2));
        closeDialog(_dialog004::kLayout);
        EXPECT_EQ(game->getOpenDialog(), nullptr);
        return game;
    }
    // Sends every swimming fish past its far side, where its crossing ends and the game takes it away, so
    // that only the fish a test places are near the line.
    void clearWater(P004* game) {
        // The loop only stops and moves the fish. The game drops them from this list later, in its
        // own update, so the list does not change while it is walked. Without stopAllActions a
        // running swim could set the position again and undo the move.
        for (_fish* fish : game->getSwimmingFish()) {
            fish->stopAllActions();
            fish->setPositionX(fish->getEndX());
        }
        // Frames have to run here, because the game notices fish at their end only while it
        // updates.
        harness->step(2);
    }
    // Fish of the kinds, held still at the throw point.
    std::vector<_fish*> place(P004* game, const std::vector<int>& kinds) {
        // Whatever swam near the throw point before would end up in the net too and spoil the
        // counts. The game keeps sending fish after this, so a test throws straight after placing.
        clearWater(game);
        std::vector<_fish*> fish;
        for (int kind : kinds) {
            _fish* one = game->spawnFish(kind, true);
            EXPECT_NE(one, nullptr) << kind;
            // A kind that could not be spawned is reported and skipped, so the result can be
            // shorter than the list of kinds.
            if (!one) continue;
            // Two calls are needed to hold a fish: the first ends its running actions, the second
            // its changes of direction, which would otherwise set it moving again.
            one->stopAllActions();
            one->stopChangeDirection();
            // The throw point is in world coordinates, as taps are, while a node's position is
            // relative to its parent.
            one->setPosition(one->getParent()->convertToNodeSpace(kThrowPoint));
            fish.push_back(one);
        }
        return fish;
    }
    // Taps the throw point and steps until the line is back; the seconds it took the line to come back.
    double throwAndHaul(P004* game) {
        // The throw is followed through its states: out, back, idle. On return the haul has been
        // handed over, so the counts can be read at once.
        harness->tap(kThrowPoint);
        EXPECT_TRUE(stepUntil([&] { return game->getLineState() == P004::LineBack; }, 2));
        double back = 0;
        // The limit of 10 s keeps a line that never arrives from hanging the test; the check for
        // LineIdle below then fails instead. Time is added a frame at a time, so the result is a
        // whole number of frames.
        while (game->getLineState() == P004::LineBack && back < 10) {
            harness->step();
            back += harness->host().frameStep();
        }
        EXPECT_EQ(game->getLineState(), P004::LineIdle);
        return back;
    }
    // The reference leads into the game's own list, so a read after a haul sees the new counts.
    // The index must be from 0 to kTargetCount - 1.
    const P004::_targetNumber& target(P004* game, int i) const { return game->getTargets()[size_t(i)]; }
    // A kind of 1 to 6 that is not a target.
    static int otherKind(P004* game) {
        // Four different targets out of six kinds leave two free, and the lower one is returned:
        // targets 1, 2, 4 and 6 give 3. A result of 0 means that no kind was free, which the
        // caller has to check.
        for (int kind = 1; kind <= 6; ++kind) {
            const auto& targets = game->getTargets();
            if (std::none_of(targets.begin(), targets.end(), [&](const auto& t) { return t.kind == kind; }))
                return kind;
        }
        return 0;
    }
};

TEST_F(P004Test, TheTargetDialogShowsFourKindsAndTheirNumbersUntilPlayBegins) {
    P004* game = enter<P004>(GameNumber::P004);
    ASSERT_NE(game, nullptr);
    // A set drops duplicates, so a size of 4 further down proves that the four targets are of
    // different kinds.
    std::set<int> kinds;
    for (const auto& t : game->getTargets()) {
        kinds.insert(t.kind);
        EXPECT_GE(t.kind, 1);
        EXPECT_LE(t.kind, 6);
        EXPECT_GE(t.needed, 5);
        EXPECT_LE(t.needed, 10);
        EXPECT_EQ(t.caught, 0);
    }
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_TRUE(game->getCover()->isVisible()) << "nothing can be touched before the dialog";
    ASSERT_TRUE(stepUntil([&] { return game->getOpenDialog() != nullptr; }, 0.6));
    EXPECT_FALSE(game->getBackButton()->isEnabled());
    // The two names are counted together, so the sum of 1 means that one of the two voices was
    // heard and not the other.
    EXPECT_EQ(countPlayed(*harness, {"voice02_boy", "voice02_girl"}), 1);
    // The cast gives null if the dialog holds other content, and the assertion then stops the test
    // before the rows are read.
    auto* dialog = dynamic_cast<_dialog004*>(game->getOpenDialog()->getContentNode());
    ASSERT_NE(dialog, nullptr);
    for (int i = 0; i < P004::kTargetCount; ++i) {
        const _dialog004::Row& row = dialog->getRows()[size_t(i)];
        EXPECT_EQ(row.fish->getSpriteFileName(), _dialog004::kFishImages.path(target(game, i).kind));
        // The number is split into two digit images, with a leading zero kept: 7 needs the images
        // 0 and 7, and 10 the images 1 and 0.
        EXPECT_EQ(row.tens->getSpriteFileName(), _dialog004::kDigitImages.path(target(game, i).needed / 10));
        EXPECT_EQ(row.units->getSpriteFileName(), _dialog004::kDigitImages.path(target(game, i).needed % 10));
    }
    // Fish must not come while the dialog is open; the check after the close shows that they do
    // come then.
    EXPECT_TRUE(game->getSwimmingFish().empty());
    // It closes by itself after 5 s, and play begins.
    harness->advance(5.05);
    EXPECT_EQ(game->getOpenDialog(), nullptr);
    EXPECT_FALSE(game->getCover()->isVisible());
    EXPECT_TRUE(game->getBackButton()->isEnabled());
    EXPECT_TRUE(game->getInfoButton()->isEnabled());
    // The first fish may take a while, so the test allows 8 s and asks only that some fish is
    // swimming by then.
    harness->advance(8);
    EXPECT_FALSE(game->getSwimmingFish().empty()) << "the fish come once the dialog has closed";
    // The automatic close makes the same sound as a press of the button, and makes it once.
    EXPECT_EQ(countPlayed(*harness, {"close"}), 1);
}

TEST_F(P004Test, FillingEveryCounterWinsAHeartAndReturnsToTheOcean) {
    P004* game = play();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < P004::kTargetCount; ++i) {
        // Round brackets matter here: they give a count and a value, so 7 needed of kind 3 makes a
        // list of seven 3s. Braces would make a list of the two numbers.
        std::vector<int> kinds(size_t(target(game, i).needed), target(game, i).kind);
        place(game, kinds);
        throwAndHaul(game);
        // One throw brings in the exact number needed, so a counter fills in a single haul with no
        // surplus.
        EXPECT_EQ(target(game, i).caught, target(game, i).needed);
        EXPECT_TRUE(target(game, i).display->isFull());
    }
    EXPECT_FALSE(game->isFinished()) << "1.5 s after the last haul";
    // The win is declared between the end of the haul and this point, so the check just before it
    // must still see an unfinished game.
    harness->advance(1.55);
    EXPECT_TRUE(game->isFinished());
    harness->tap(kThrowPoint);
    EXPECT_EQ(game->getLineState(), P004::LineIdle) << "no throw after the win";
    // The sound comes later than the win itself: it is absent 1.55 s after the last haul and has
    // been played by 2.6 s after it.
    EXPECT_EQ(countPlayed(*harness, {"Common_win"}), 0);
    harness->advance(1.05);
    EXPECT_EQ(countPlayed(*harness, {"Common_win"}), 1);
    // One of the four praises is picked, so their plays are summed and must come to 1.
    EXPECT_EQ(
        countPlayed(*harness, {"voice00_A_welldone", "voice00_A_great", "voice00_A_good", "voice00_A_nice"}),
        1);
    expectCompletion(3.0f);
}

TEST_F(P004Test, TheLineComesBackSlowerTheHeavierTheCatch) {
    P004* game = play();
    ASSERT_NE(game, nullptr);
    int other = otherKind(game);
    ASSERT_NE(other, 0);
    // The expected time is the line's length times perPoint, plus extra. For a line of 400 points
    // an empty net takes about 0.2 s, another kind 0.5 + 0.3 = 0.8 s, a target 0.5 + 0.6 = 1.1 s
    // and a thrown-back kind 1.0 + 1.0 = 2.0 s.
    struct Case {
        const char* what;
        std::vector<int> kinds;
        float perPoint;  // seconds per point of line
        float extra;
    };
    // In the mixed case the thrown-back fish alone sets the time: the target beside it adds
    // nothing and does not speed the line up.
    const Case cases[] = {
        {"an empty net", {}, 1.0f / 2048, 0},
        {"a thrown-back kind", {7}, 1.0f / 400, 1.0f},
        {"a thrown-back kind among others", {target(game, 0).kind, 8}, 1.0f / 400, 1.0f},
        {"a target kind", {target(game, 1).kind}, 1.0f / 800, 0.6f},
        {"another kind", {other}, 1.0f / 800, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one game, so the counters carry over. No target gets more than one fish
        // here, well below the smallest number needed, 5, so the game cannot be won halfway
        // through.
        place(game, c.kinds);
        harness->tap(kThrowPoint);
        ASSERT_TRUE(stepUntil([&] { return game->getLineState() == P004::LineBack; }, 2));
        // The scale stretches the line to its present length. It has to be read now, at the turn,
        // before more frames draw the line in.
        float length = game->getLine()->getScaleY() * game->getLineLength();
        double expected = length * c.perPoint + c.extra;
        // The game's own figure is compared closely; the measured time below gets 2.5 frames of
        // room, because it is counted in whole frames.
        EXPECT_NEAR(game->retractSeconds(), expected, 1e-3);
        double back = 0;
        while (game->getLineState() == P004::LineBack && back < 10) {
            harness->step();
            back += harness->host().frameStep();
        }
        EXPECT_NEAR(back, expected, 2.5 * harness->host().frameStep());
    }
}

TEST_F(P004Test, OneThrowAtATime) {
    P004* game = play();
    ASSERT_NE(game, nullptr);
    clearWater(game);
    harness->tap(kThrowPoint);
    ASSERT_EQ(game->getLineState(), P004::LineOut);
    // The line now points at the throw point. An accepted tap elsewhere would turn it, so an
    // unchanged rotation shows that the tap was ignored.
    float rotation = game->getLine()->getRotation();
    harness->tap({200, 60});
    EXPECT_EQ(game->getLine()->getRotation(), rotation) << "a tap while the line is out";
    ASSERT_TRUE(stepUntil([&] { return game->getLineState() == P004::LineBack; }, 2));
    harness->tap({200, 60});
    EXPECT_EQ(game->getLine()->getRotation(), rotation) << "a tap while it comes back";
    // Three taps but a single throw sound: the refused ones are silent as well.
    EXPECT_EQ(countPlayed(*harness, {"P004_sfx_01"}), 1);
}

TEST_F(P004Test, CaughtFishOfAFullCounterAreTakenAwayAndTheRestFlyInOneByOne) {
    P004* game = play();
    ASSERT_NE(game, nullptr);
    const int kind = target(game, 0).kind;
    const int needed = target(game, 0).needed;
    // Three fish cannot fill the counter, since at least 5 are needed, so there is still room for
    // some of the next haul.
    place(game, {kind, kind, kind});
    throwAndHaul(game);
    ASSERT_EQ(target(game, 0).caught, 3);
    // More fish of the kind than are still needed: the surplus goes.
    std::vector<_fish*> haul = place(game, std::vector<int>(size_t(needed), kind));
    harness->tap(kThrowPoint);
    ASSERT_TRUE(stepUntil([&] { return game->getLineState() == P004::LineBack; }, 2));
    // The net takes fish without regard to the counter, so the whole haul is in it; the surplus is
    // sorted out only when the line is in.
    ASSERT_EQ(game->getNetFish().size(), size_t(needed));
    std::vector<eng::Node*> holders;
    for (const auto& caught : game->getNetFish())
        holders.push_back(caught.holder);
    // The game detaches the holders when it is done with them, which could free them. The extra
    // reference lets the test still ask for their parents, and the release in the later loop gives
    // it back.
    for (eng::Node* holder : holders)
        holder->retain();
    ASSERT_TRUE(stepUntil([&] { return game->getLineState() == P004::LineIdle; }, 5));
    EXPECT_EQ(target(game, 0).caught, needed);
    // Caught is already at its final value when the line arrives, while pending still holds the
    // fish on their way to the counter. With 7 needed, 3 were in before, so 4 are pending and 3 of
    // this haul are surplus.
    EXPECT_EQ(target(game, 0).pending, needed - 3);
    EXPECT_GE(countPlayed(*harness, {"P004_sfx_04"}), 1) << "the table lets it sound once at a time";
    int flying = 0, gone = 0;
    for (eng::Node* holder : holders) {
        // A holder with a parent is still in the scene and flying; one without has been taken
        // away. Each comparison adds 0 or 1.
        flying += holder->getParent() != nullptr;
        gone += holder->getParent() == nullptr;
    }
    EXPECT_EQ(flying, needed - 3);
    EXPECT_EQ(gone, 3);
    // Each leaves 0.2 s after the one before it and takes 0.8 s to reach the counter.
    harness->advance(0.2 * (needed - 4) + 0.8 + 0.05);
    for (eng::Node* holder : holders) {
        EXPECT_EQ(holder->getParent(), nullptr);
        holder->release();
    }
    // The counter's own animation runs on after the last fish has landed, so its final look is
    // checked only after this pause.
    harness->advance(1.5);
    _bloodInfo* counter = target(game, 0).display;
    EXPECT_TRUE(counter->isFull());
    // The last entry of the units holds the digit that the roll ends on, which for 10 needed is 0.
    EXPECT_EQ(counter->getUnits().back().sprite->getSpriteFileName(),
              _bloodInfo::kBrightDigits.path(needed % 10));
    EXPECT_EQ(counter->getGreyFish(), nullptr) << "the grey icon goes when the counter is full";
}

TEST_F(P004Test, ThrownBackKindsSwimBackIntoTheWater) {
    P004* game = play();
    ASSERT_NE(game, nullptr);
    std::vector<_fish*> haul = place(game, {7, 8});
    throwAndHaul(game);
    for (_fish* fish : haul) {
        auto& swimming = game->getSwimmingFish();
        // The pointers are compared, so this must be the very fish that was caught, back in the
        // game's list, and not a new one of the same kind.
        EXPECT_NE(std::find(swimming.begin(), swimming.end(), fish), swimming.end());
        EXPECT_EQ(fish->getParent(), game->getSceneJson());
    }
    harness->advance(0.5);
    for (_fish* fish : haul) {
        // The fish goes a third of the band's height below its upper limit: with limits of 300 and
        // 150 that is 300 - 50 = 250.
        float into = fish->getUpperY() - (fish->getUpperY() - fish->getLowerY()) / 3;
        EXPECT_NEAR(fish->getPositionY(), into, 8) << "it has hopped on since";
        EXPECT_GT(fish->getNumberOfRunningActions(), 0u) << "swimming again";
    }
    // Kinds 7 and 8 are never targets, so such a haul leaves the counters at zero.
    for (int i = 0; i < P004::kTargetCount; ++i)
        EXPECT_EQ(target(game, i).caught, 0);
}

TEST_F(P004Test, CountersRollTheirDigitsAndFillWithColour) {
    // This test needs no game: a fresh harness replaces the fixture's, and the counters are put
    // straight into its scene.
    harness = std::make_unique<mivel::test::Harness>();
    // These are static values shared by all counters, so they must be set before one is created,
    // and they stay set after the test. The height of 56 is the one that the revealed part is
    // measured against below.
    _bloodInfo::_maxX = 90;
    _bloodInfo::_maxY = 56;
    struct Case {
        int needed;
        std::vector<int> additions;  // each 0.3 s after the one before
        bool tensShown;
    };
    // Ten is reached once in a single step and once in three, which must end in the same picture.
    // Nine of ten stays unfilled, and five of five is full without a tens digit.
    const Case cases[] = {{10, {10}, true}, {10, {9}, false}, {5, {5}, false}, {10, {4, 3, 3}, true}};
    for (const Case& c : cases) {
        // The label joins both numbers of the case: 10 needed with three additions shows as 1003.
        SCOPED_TRACE(c.needed * 100 + int(c.additions.size()));
        _bloodInfo* counter = _bloodInfo::create(1, c.needed);
        ASSERT_NE(counter, nullptr);
        harness->scene()->addChild(counter);
        int total = 0;
        for (int n : c.additions) {
            counter->addFish(n);
            total += n;
            harness->advance(0.3);
        }
        harness->advance(2.5);
        float frameWidth = counter->getFrame()->getContentSize().width;
        EXPECT_EQ(counter->getCaught(), total);
        EXPECT_EQ(counter->getTensCell()->getOpacity(), c.tensShown ? 255 : 0);
        // With one digit the units cell is moved left of the frame's middle by half its own width;
        // with two it moves to 2.5 points right of the middle to leave room for the tens.
        EXPECT_FLOAT_EQ(counter->getUnitsCell()->getPositionX(),
                        c.tensShown ? frameWidth / 2 + 2.5f
                                    : frameWidth / 2 - counter->getUnitsCell()->getContentSize().width / 2);
        bool full = total == c.needed;
        EXPECT_EQ(counter->isFull(), full);
        EXPECT_EQ(counter->getUnits().back().sprite->getSpriteFileName(),
                  full ? _bloodInfo::kBrightDigits.path(total % 10) : _bloodInfo::kDigits.path(total % 10));
        // The coloured part grows in proportion to the catch: 9 of 10 reveals 0.9 * 56 = 50.4
        // points.
        EXPECT_NEAR(counter->getRevealedHeight(), float(total) / float(c.needed) * 56, 0.01);
        EXPECT_EQ(counter->getGreyFish() == nullptr, full);
        // One more fish is tried on each counter. A full one stays as it is, while the one at 9 of
        // 10 goes up to 10.
        counter->addFish(1);
        EXPECT_EQ(counter->getCaught(), std::min(total + 1, c.needed)) << "never beyond the number needed";
        counter->removeFromParent();
    }
}

TEST_F(P004Test, TheInfoButtonShowsTheTargetsAgainUntilClosed) {
    P004* game = play();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(mivel::test::tap(*harness, P004::kInfoButton));
    ASSERT_NE(game->getOpenDialog(), nullptr);
    EXPECT_TRUE(game->getCover()->isVisible());
    EXPECT_FALSE(game->getBackButton()->isEnabled());
    EXPECT_EQ(countPlayed(*harness, {"button2"}), 1);
    // The dialog at the start made the first of the two sounds, this one the second.
    EXPECT_EQ(countPlayed(*harness, {"popup"}), 2);
    // Longer than the 5 s after which the opening dialog closes by itself.
    harness->advance(6);
    EXPECT_NE(game->getOpenDialog(), nullptr) << "no automatic close this time";
    EXPECT_EQ(countPlayed(*harness, {"voice02_boy", "voice02_girl"}), 1) << "and no voice";
    // The tap helper reports whether the button could be reached, so false is the expected result,
    // and the unchanged sound count confirms it.
    EXPECT_FALSE(mivel::test::tap(*harness, P004::kInfoButton))
        << "the cover is in front while the dialog shows";
    EXPECT_EQ(countPlayed(*harness, {"button2"}), 1);
    closeDialog(_dialog004::kLayout);
    EXPECT_EQ(game->getOpenDialog(), nullptr);
    EXPECT_TRUE(game->getBackButton()->isEnabled());
    EXPECT_FALSE(game->getCover()->isVisible());
}

TEST_F(P004Test, TheBackKeyClosesTheDialogOnceAndThenLeaves) {
    P004* game = enter<P004>(GameNumber::P004);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(stepUntil([&] { return game->getOpenDialog() != nullptr; }, 1));
    harness->advance(0.5);
    harness->pressBack();
    EXPECT_EQ(game->getOpenDialog(), nullptr);
    EXPECT_FALSE(game->getCover()->isVisible());
    harness->advance(6);  // past the automatic close
    // One close sound in all: the automatic close that was still due when the key was pressed did
    // nothing more.
    EXPECT_EQ(countPlayed(*harness, {"close"}), 1);
    EXPECT_EQ(requestedScene(), GameNumber::None) << "the key only closed the dialog";
    EXPECT_EQ(mivel::test::runningLayer<P004>(), game);
    // With no dialog open the same key now leaves the game.
    harness->pressBack();
    EXPECT_EQ(requestedScene(), GameNumber::SelectShip);
}

TEST_F(P004Test, FishCrossTheWaterAndLeaveAtTheFarSide) {
    P004* game = play();
    ASSERT_NE(game, nullptr);
    clearWater(game);
    std::vector<_fish*> crossing;
    for (int i = 0; i < 40; ++i) {
        // The kinds run from 1 to 8 and start over, so 40 fish make five of each; i = 7 gives kind
        // 8 and i = 8 gives kind 1 again.
        _fish* fish = game->spawnFish(1 + i % 8, i % 2 == 0);
        ASSERT_NE(fish, nullptr);
        // The game removes a fish at its far side, so without this reference the checks after the
        // loop could touch freed memory.
        fish->retain();
        crossing.push_back(fish);
    }
    // The band's limits with room for the splines' swing between their points.
    float worst = 0;
    for (double t = 0; t < 60; t += harness->host().frameStep()) {
        harness->step();
        for (_fish* fish : crossing) {
            // A fish that has left no longer counts towards the worst position.
            if (!fish->getParent()) continue;
            float y = fish->getPositionY();
            // Both differences are negative inside the band, so worst stays 0 there. With limits
            // of 100 and 300 a fish at 320 gives 20, and one at 85 gives 15.
            worst = std::max({worst, fish->getLowerY() - y, y - fish->getUpperY()});
        }
    }
    EXPECT_LT(worst, 60);
    for (_fish* fish : crossing) {
        EXPECT_TRUE(fish->isReachedEnd());
        EXPECT_EQ(fish->getParent(), nullptr) << "the game takes it away";
        fish->release();
    }
}

TEST_F(P004Test, TheBeachSoundsAgainAfterOneAndAHalfSecondsThenEveryThreeToSevenOneInstanceAtATime) {
    P004* game = enter<P004>(GameNumber::P004);
    ASSERT_NE(game, nullptr);
    harness->step();
    ASSERT_EQ(timesPlayed(kBeach), 1) << "on the first frame";
    // Times are measured from the first sound, which is entered as 0, and later ones are noted at
    // the frame in which the count goes up.
    std::vector<double> starts{0};
    double t = 0;
    while (t < 40) {
        int before = timesPlayed(kBeach);
        harness->step();
        t += harness->host().frameStep();
        if (timesPlayed(kBeach) > before) starts.push_back(t);
    }
    // Even with the longest gaps the sound starts at 0, 1.5, 8.5, 15.5, 22.5, 29.5 and 36.5 s, so
    // 40 s are enough for the six asked for.
    ASSERT_GE(starts.size(), 6u);
    EXPECT_NEAR(starts[1] - starts[0], 1.5, 0.02);
    for (size_t i = 2; i < starts.size(); ++i) {
        double gap = starts[i] - starts[i - 1];
        // The gaps are drawn in whole seconds. Comparing with the rounded value allows for the
        // frame length, and the limits 3 and 7 are then checked on the rounded number.
        EXPECT_NEAR(gap, std::round(gap), 0.02) << gap;
        EXPECT_GE(std::round(gap), 3);
        EXPECT_LE(std::round(gap), 7);
    }
    // The first start has nothing before it to stop, hence one stop fewer than starts.
    EXPECT_EQ(timesStopped(kBeach), timesPlayed(kBeach) - 1) << "each start stops the one before";
}

TEST_F(P004Test, WithoutItsFishSheetTheGameLogsAndPlaysOn) {
    mivel::test::PackOverride pack;
    // The damaged sheet has to be in place before play() enters the game, which loads it.
    pack.write(P004::kFishSheet.path(), "not a property list");
    P004* game = play();
    ASSERT_NE(game, nullptr);
    // Time enough for the game to try to send fish: in an undamaged pack some are swimming 8 s
    // after the dialog has closed.
    harness->advance(10);
    EXPECT_TRUE(harness->logged("no frames for fish kind"));
    EXPECT_TRUE(game->getSwimmingFish().empty());
    harness->tap(kThrowPoint);
    // Without fish a throw must still go out, come back empty and leave the line ready.
    EXPECT_TRUE(stepUntil([&] { return game->getLineState() == P004::LineIdle; }, 3));
    EXPECT_EQ(mivel::test::runningLayer<P004>(), game);
}

TEST_F(P004Test, TheRecordedWinningScriptFillsEveryCounterFromTheLaunch) {
    // Also wins in the player: mivel --scene p004 --headless --frames 3300 --replay <this file>. The targets
    // and the fish are drawn from the launch's clock, so the script's throws meet the same fish.
    P004* game = replayFromLaunch<P004>(GameNumber::P004, "p004_win.jsonl");
    ASSERT_NE(game, nullptr);
    // The win comes a moment after the last haul, so the recording may end before it.
    EXPECT_TRUE(stepUntil([&] { return game->isFinished(); }, 5));
    for (int i = 0; i < P004::kTargetCount; ++i)
        EXPECT_EQ(target(game, i).caught, target(game, i).needed) << i;
    EXPECT_TRUE(stepUntil([&] { return requestedScene() == GameNumber::OceanScene; }, 10));
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
}

}  // namespace
