// Riding out the storm, played through touches on virtual time: weathered by a player who keeps the ship
// upright, capsized by a player who does nothing or holds one button too long, the tilt count that starts
// again, the two hints, the keys, the waves, and a capsize in the very frame the bar fills.
#include "minigames/P003/P003.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "app/GameManager.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/events/Event.h"
#include "platform/engine/render/ProgressTimer.h"
#include "ship/ShipBase.h"
#include "tests/game/minigames/MiniGameFixture.h"
#include "tests/support/HandleTaps.h"

namespace {

using mivel::test::find;
using mivel::test::Harness;
using mivel::test::requestedScene;

// The storm is tested by steering the ship's rotation, either with the two buttons as a player
// would or by setting the angle directly on each frame. Two things run against each other: a bar
// that fills with time, and a count of frames spent leaning 80 degrees or more, which capsizes the
// ship once it passes its limit. Both end the play and hide the buttons, and both lead to the
// ocean, but only a full bar without a capsize leaves a heart pending. Tests that count frames
// first wait for the storm's push, so that they start from the same moment.
const TQSoundKey kCapsizeVoice{"P003:voice05"};
const TQSoundKey kStormOverSound{"P003:sfx_04"};
const TQSoundKey kWin{"Common:win"};
const TQSoundKey kGrabSound{"P003:sfx_05"};

class P003Test : public mivel::test::MiniGameFixture {
protected:
    P003* showStorm() {
        P003* scene = show<P003>();
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    // The limit itself is still allowed: with a limit of 80 frames, a count of 80 goes on and the
    // 81st frame capsizes the ship.
    static bool capsizing(P003* scene) { return scene->getTiltCounter() > P003::kCapsizeFrames; }
    // The end of play is read from the left button's visibility, so it holds after a win as well
    // as after a capsize.
    static bool playEnded() { return !find(P003::kRotateLeft)->isVisible(); }
    // Puts finger 0 down and leaves it there without stepping, so the caller decides how long the
    // button is held. It has to be paired with release.
    void press(const TQLayoutNode<TQSprite>& button) {
        harness->host().touchBegan(0, Harness::worldCentre(*find(button)));
    }
    // Works from the button's position alone, so it can also lift the finger over a button that is
    // already hidden.
    void release(const TQLayoutNode<TQSprite>& button) {
        harness->host().touchEnded(0, Harness::worldCentre(*find(button)));
    }
    // Holds the ship at the given angles, one a frame, with the storm's push taken off.
    void holdShipAt(P003* scene, std::initializer_list<std::pair<float, int>> angles) {
        // Each pair is an angle and the number of frames to stay there, taken in order.
        for (auto [angle, frames] : angles) {
            for (int i = 0; i < frames; ++i) {
                // A running action would turn the ship again during the step, so the actions are
                // stopped and the angle is set anew before every frame.
                scene->getShip()->stopAllActions();
                scene->getShip()->setRotation(angle);
                harness->step();
            }
        }
    }
    // Steps until the storm has started to push the ship.
    void waitForThePush(P003* scene) {
        // The first push is towards positive angles, so any rotation above zero means that it has
        // begun. A failed ASSERT in this helper does not stop the test that called it.
        ASSERT_TRUE(stepUntil([&] { return scene->getShip()->getRotation() > 0; }, P003::kPushDelay + 1));
    }
};

TEST_F(P003Test, KeepingTheShipUprightUntilTheBarIsFullEarnsAHeart) {
    P003* scene = showStorm();
    ShipBase* ship = scene->getShip();
    // Points at the button under the finger, or is null when none is held. That keeps the player
    // to one button at a time.
    const TQLayoutNode<TQSprite>* held = nullptr;
    float widest = 0;
    // A player who turns the ship back whenever it leans 40 degrees and lets go once it is past upright.
    ASSERT_TRUE(stepUntil(
        [&] {
            float r = ship->getRotation();
            widest = std::max(widest, std::abs(r));
            // Pressing starts at 40 degrees but letting go waits until 0, so the ship swings well
            // back before the finger lifts. The condition plays as it checks, reading the angle
            // anew each time it is called.
            if (!held && r >= 40)
                press(*(held = &P003::kRotateLeft));
            else if (!held && r <= -40)
                press(*(held = &P003::kRotateRight));
            else if (held == &P003::kRotateLeft && r <= 0)
                release(*std::exchange(held, nullptr));
            else if (held == &P003::kRotateRight && r >= 0)
                release(*std::exchange(held, nullptr));
            return scene->isBarFull();
        },
        P003::kBarDelay + P003::kBarTime + 1));
    // The bar may fill in the middle of a turn, with the finger still down.
    if (held) release(*held);
    // 60 lies well below the 80 degrees that count towards a capsize, so this win never came near
    // one.
    EXPECT_LT(widest, 60) << "the ship never leaned far";
    EXPECT_NEAR(scene->getProgressBar()->getPercentage(), 100, 0.01);

    // The buttons are hidden a frame after the bar is seen to be full.
    harness->step();
    EXPECT_TRUE(playEnded()) << "the buttons go with the full bar";
    ASSERT_TRUE(stepUntil([&] { return scene->isStormOver(); }, 2));
    EXPECT_FALSE(scene->isCapsized());
    EXPECT_FLOAT_EQ(ship->getRotation(), 0);
    EXPECT_EQ(timesPlayed(kStormOverSound), 1);
    ASSERT_NE(find(P003::kLightning), nullptr) << "the layout still knows it";
    // The node can still be found through the layout, so its missing parent is what shows that it
    // was taken out of the scene.
    EXPECT_EQ(find(P003::kLightning)->getParent(), nullptr) << "the lightning is gone with the storm";
    // The heart comes first and the change of scene later, so the request is checked to be still
    // empty in between.
    ASSERT_TRUE(stepUntil([] { return GameManager::getInstance()->m_heartPending; }, 4));
    EXPECT_EQ(timesPlayed(kWin), 1);
    EXPECT_EQ(requestedScene(), GameNumber::None);
    ASSERT_TRUE(stepUntil([] { return requestedScene() == GameNumber::OceanScene; }, 2.5));
}

TEST_F(P003Test, LeftAloneTheShipCapsizesOnThe81stFrameAt80DegreesAndTheLifeboatLiftsIt) {
    P003* scene = showStorm();
    ShipBase* ship = scene->getShip();
    waitForThePush(scene);
    // The waiting ends in the very step that brings the ship to 80 degrees, and that step has
    // already counted one frame.
    ASSERT_TRUE(stepUntil([&] { return ship->getRotation() >= 80; }, 4));
    int frames = 0;
    // The bound of 200 keeps a count that never passes its limit from hanging the test. With a
    // limit of 80 the loop makes 80 steps, and the one counted before it gives 81.
    while (!capsizing(scene) && frames < 200) {
        EXPECT_EQ(timesPlayed(kCapsizeVoice), 0);
        harness->step();
        ++frames;
    }
    // The first frame at 80 degrees was counted by the step that reached it.
    EXPECT_EQ(frames + 1, P003::kCapsizeFrames + 1);
    EXPECT_EQ(timesPlayed(kCapsizeVoice), 1);
    EXPECT_TRUE(playEnded());

    ASSERT_TRUE(stepUntil([&] { return scene->isCapsized(); }, 1.5)) << "after sinking for a second";
    EXPECT_EQ(timesPlayed(kStormOverSound), 1);
    EXPECT_FLOAT_EQ(ship->getRotation(), 0);
    TQSkeletonAnimation* boat = find(P003::kLifeBoat);
    ASSERT_NE(boat, nullptr);
    // The grab on track 1 is awaited before the lift on track 2, which fixes the order of the
    // rescue.
    ASSERT_TRUE(stepUntil([&] { return boat->getAnimationName(1) == P003::kGrab.name(); }, 5));
    ASSERT_TRUE(stepUntil([&] { return boat->getAnimationName(2) == P003::kLift.name(); }, 2));
    // Noted as the lift begins, so that half a second later the ship can be seen to have risen
    // from there.
    float sunk = ship->getPositionY();
    stepSeconds(0.5);
    EXPECT_GT(ship->getPositionY(), sunk) << "the ship rises with the lifeboat's hook";
    ASSERT_TRUE(stepUntil([] { return requestedScene() == GameNumber::OceanScene; }, 2));
    EXPECT_GE(timesPlayed(kGrabSound), 1);
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
    EXPECT_FALSE(scene->isGameCompleted());
}

TEST_F(P003Test, HoldingOneButtonTooLongCapsizesTheShipOnTheOtherSide) {
    P003* scene = showStorm();
    waitForThePush(scene);
    press(P003::kRotateLeft);
    float angle = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
            // The angle is recorded on each check, because a capsized ship is later set upright
            // and its lean could no longer be read.
            angle = scene->getShip()->getRotation();
            return capsizing(scene);
        },
        4));
    // The storm pushes towards positive angles and the left button turns towards negative ones, so
    // holding it capsizes the ship on the side away from the push.
    EXPECT_LE(angle, -80);
    release(P003::kRotateLeft);
    harness->step();
    EXPECT_EQ(timesPlayed(kCapsizeVoice), 1) << "the release of a hidden button changes nothing";
}

TEST_F(P003Test, TheTiltCountStartsAgainWhenTheShipComesBackBelow80Degrees) {
    // The count works on the size of the lean, so both directions are tried.
    for (float side : {1.f, -1.f}) {
        SCOPED_TRACE(side);
        P003* scene = showStorm();
        waitForThePush(scene);
        // After 50 frames at 80 degrees a single frame at 79 clears the count, and 80 more bring
        // it exactly to its limit. Had the first 50 been kept, the count would be 130 and the ship
        // already lost.
        holdShipAt(scene, {{80 * side, 50}, {79 * side, 1}, {80 * side, P003::kCapsizeFrames}});
        EXPECT_FALSE(capsizing(scene));
        EXPECT_EQ(timesPlayed(kCapsizeVoice), 0);
        // One frame more makes 81, which shows that the run before it stopped right at the edge.
        holdShipAt(scene, {{80 * side, 1}});
        EXPECT_TRUE(capsizing(scene));
        EXPECT_EQ(timesPlayed(kCapsizeVoice), 1);
        TearDown();
        SetUp();
    }
}

TEST_F(P003Test, EachHintShowsOnceAtTheButtonThatTurnsTheShipBack) {
    P003* scene = showStorm();
    TQSprite* finger = find(P003::kTipFinger);
    ShipBase* ship = scene->getShip();
    waitForThePush(scene);
    // The first hint is due at 20 degrees, long before the lean is dangerous; one more step lets
    // the scene show it.
    ASSERT_TRUE(stepUntil([&] { return ship->getRotation() >= 20; }, 2));
    harness->step();
    EXPECT_TRUE(finger->isVisible());
    EXPECT_FALSE(finger->isEnabled()) << "no other hint while this one shows";
    EXPECT_EQ(finger->getPosition(), find(P003::kRotateLeft)->getPosition());

    press(P003::kRotateLeft);
    // Pressing the button that the hint points at takes the finger away.
    harness->step();
    EXPECT_FALSE(finger->isVisible());
    // The button is held past upright to the other side, so that the ship needs the opposite
    // button and the second hint is called for.
    ASSERT_TRUE(stepUntil([&] { return ship->getRotation() <= -25; }, 3));
    release(P003::kRotateLeft);
    harness->step(2);
    EXPECT_TRUE(finger->isVisible());
    EXPECT_EQ(finger->getPosition(), find(P003::kRotateRight)->getPosition());

    press(P003::kRotateRight);
    // 25 degrees is beyond the 20 that first brought out the finger, so a finger that stays hidden
    // now shows that the hints are not repeated.
    ASSERT_TRUE(stepUntil([&] { return ship->getRotation() >= 25; }, 3));
    release(P003::kRotateRight);
    harness->step(2);
    EXPECT_FALSE(finger->isVisible()) << "the right-hand hint was shown already";
}

TEST_F(P003Test, TheBackKeyLeadsToTheShipSelectionAndTheMenuKeyToTheOcean) {
    struct Case {
        eng::KeyCode key;
        GameNumber to;
    };
    // The back target is asked of PBase, so this case follows the game's own rule and not a scene
    // named here.
    for (Case c : {Case{eng::KeyCode::Back, PBase::backTarget(GameNumber::P003)},
                   Case{eng::KeyCode::Menu, GameNumber::OceanScene}}) {
        SCOPED_TRACE(int(c.key));
        showStorm();
        harness->pressKey(c.key);
        EXPECT_EQ(requestedScene(), c.to);
        TearDown();
        SetUp();
    }
}

TEST_F(P003Test, TheWavesMoveByFixedStepsAndComeBackFromTheLeft) {
    showStorm();
    const char* names[] = {"wave_01", "wave_02", "wave_03", "wave_04", "wave_05", "wave_06"};
    const float steps[] = {5, 5, 3, 3, 1, 1};
    // The first wave is placed at its left limit so that the next step has to bring it round. The
    // others stay where they are and show the plain movement.
    find(TQLayoutNode<TQSprite>(P003::kLayout, names[0]))->setPositionX(-1360);
    std::vector<float> before;
    // Read after the first wave has been moved and before the step, so the differences are those
    // of exactly one frame.
    for (const char* name : names)
        before.push_back(find(TQLayoutNode<TQSprite>(P003::kLayout, name))->getPositionX());
    harness->step();
    for (size_t i = 0; i < std::size(names); ++i) {
        SCOPED_TRACE(names[i]);
        float x = find(TQLayoutNode<TQSprite>(P003::kLayout, names[i]))->getPositionX();
        // The wave that comes round jumps to 1360 and still takes its step of 5 in the same frame,
        // which gives 1355. A wave in third place simply ends 3 further left than before.
        EXPECT_FLOAT_EQ(x, (i == 0 ? 1360 : before[i]) - steps[i]);
    }
}

TEST_F(P003Test, ACapsizeInTheFrameTheBarFillsIsStillACapsize) {
    // First find the frame in which a ship held upright sees the full bar.
    P003* scene = showStorm();
    waitForThePush(scene);
    int full = 0;
    // Counts the frames from the push to the end of play with the ship held level. The bound of 30
    // seconds stops the loop if the bar never fills.
    while (!playEnded() && full < 30 * kFramesPerSecond) {
        holdShipAt(scene, {{0, 1}});
        ++full;
    }
    ASSERT_TRUE(playEnded());
    TearDown();
    SetUp();

    // Then lean it over so that its 81st frame at 80 degrees is that one.
    scene = showStorm();
    // Both runs count from the push, so the number of frames found in the first one fits the
    // second.
    waitForThePush(scene);
    // The two parts add up to the frames found above. If the bar took 1000 frames and the limit is
    // 80, the ship stands level for 919 and leans for 81, and the last of these is frame 1000.
    holdShipAt(scene, {{0, full - P003::kCapsizeFrames - 1}, {85, P003::kCapsizeFrames + 1}});
    ASSERT_TRUE(capsizing(scene));
    // Without this check the test could pass on a capsize that came before the bar was full, which
    // would prove nothing about the tie.
    ASSERT_TRUE(scene->isBarFull()) << "the two came in one frame";
    // The storm ends in either case, so isCapsized is what tells the two outcomes apart.
    ASSERT_TRUE(stepUntil([&] { return scene->isStormOver(); }, 2));
    EXPECT_TRUE(scene->isCapsized());
    ASSERT_TRUE(stepUntil([] { return requestedScene() == GameNumber::OceanScene; }, 10));
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending) << "a sunk ship earns no heart";
}

TEST_F(P003Test, TheRecordedWinningScriptWinsFromTheLaunch) {
    // As in the player: mivel --headless --scene p003 --frames 2000 --replay
    // tests/fixtures/touch/p003_win.jsonl
    P003* scene = replayFromLaunch<P003>(GameNumber::P003, "p003_win.jsonl");
    ASSERT_NE(scene, nullptr);
    // The recorded turns stop before the bar is full, so the storm has to be waited out from here.
    ASSERT_TRUE(stepUntil([&] { return scene->isStormOver(); }, 3)) << "the bar fills after the last turn";
    EXPECT_FALSE(scene->isCapsized());
    ASSERT_TRUE(stepUntil([] { return requestedScene() == GameNumber::OceanScene; }, 10));
    // A pending heart is what tells the win apart, since a capsized ship reaches the ocean as
    // well.
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
}

}  // namespace
