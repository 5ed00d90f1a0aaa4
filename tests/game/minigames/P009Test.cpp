// The whale doctor on the sample pack, played through touches on virtual time: the whole treatment to the
// heart, the monitor used too early, the maze's plug on its bodies (the same touches give the same path, a
// wall holds, a slip leaves the plug where it is), the plunger's count, the stitches' order, the back key,
// the sea sound and a monkey.
#include "minigames/P009/P009.h"

#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <vector>

#include "framework/HXModalDialog.h"
#include "minigames/common/PhysicsWorld.h"
#include "platform/engine/render/ProgressTimer.h"
#include "tests/game/minigames/DoctorDrive.h"
#include "tests/game/minigames/P009Drive.h"
#include "tests/support/Monkey.h"

namespace {

using mivel::test::DoctorDrive;
using mivel::test::find;
using mivel::test::P009Drive;
using mivel::test::rectCentre;
using mivel::test::worldOf;

// Drives the whale doctor through the shared doctor fixture, which supplies the harness, the scene
// and the drive. The steps peculiar to this game are forwarded to P009Drive, so that these tests
// and the other users of that class play them in the same way.
class P009Test : public mivel::test::DoctorGameTest<P009, GameNumber::P009> {
protected:
    void startTreatment() { drive->skipStory(4.0f); }

    // Builds a new P009Drive for each call. It holds just references to the drive and the scene,
    // so making it afresh keeps it on the current pair after a test has called TearDown and SetUp
    // itself.
    P009Drive whale() { return P009Drive(*drive, *scene); }
    void openMaze() { whale().openMaze(); }
    eng::Vec2 grabPlug() { return whale().grabPlug(); }
    void pullOut(std::vector<b2Vec2>* trace = nullptr) { whale().pullOut(trace); }
    void ointCracks() { whale().ointCracks(); }
};

// Follows one full treatment. After each step the tool just used must be grey, which is how the
// game marks it as done, and a close-up must have shut before the next tool is taken.
TEST_F(P009Test, EveryToolInTurnHealsTheWhaleAndEarnsTheHeart) {
    startTreatment();
    EXPECT_FALSE(scene->isStoryOpen());
    drive->feed(scene, node(P009::kNodes.mouth));
    EXPECT_FALSE(scene->getTool(1)->isEnabled());
    EXPECT_TRUE(scene->getTool(1)->isGrayEnabled());
    EXPECT_EQ(scene->getPatient()->getPlayingAnimationName(DoctorScene::kPatientIdleTrack), "aniIdle")
        << "the whale idles again after the bite";

    drive->inject(scene, node(P009::kNodes.injectionPos));
    ASSERT_TRUE(scene->getPlunger()->isEnabled());
    // The fill falls by 92 points in 48 moves, a little over 1.9 for each move.
    EXPECT_EQ(drive->pushPlunger(scene, 100), 48) << "100 % down to 8 % at a point per move";
    harness->advance(1.0);
    EXPECT_TRUE(scene->getTool(2)->isGrayEnabled());

    openMaze();
    ASSERT_TRUE(scene->isSubDialogOpen());
    pullOut();
    EXPECT_TRUE(scene->isPlugOut());
    // Gives the maze dialog time to close. The next tool is out of reach while a close-up is open.
    harness->advance(2.0);
    EXPECT_FALSE(scene->isSubDialogOpen());
    EXPECT_TRUE(scene->getTool(3)->isGrayEnabled());

    ointCracks();
    EXPECT_TRUE(scene->getOpenCracks().empty());
    EXPECT_TRUE(scene->getTool(4)->isGrayEnabled());

    drive->stitchAll(scene, node(P009::kNodes.wound));
    EXPECT_TRUE(scene->getTool(5)->isGrayEnabled());
    EXPECT_FALSE(scene->isSubDialogOpen());
    EXPECT_FALSE(node(P009::kNodes.wound)->isVisible());

    drive->putOnMonitor(scene, node(P009::kNodes.ecgPos));
    harness->advance(2.5);  // the healthy beat, the mark
    EXPECT_TRUE(scene->getTool(6)->isGrayEnabled());
    EXPECT_EQ(scene->getPatient()->getPlayingAnimationName(DoctorScene::kPatientHappyTrack), "aniXiao");
    harness->advance(3.5);  // the laugh, then the completion dialog's heart
    EXPECT_TRUE(scene->isGameCompleted());
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
    harness->advance(1.0);
    EXPECT_EQ(mivel::test::requestedScene(), GameNumber::OceanScene);
}

// The monitor gives a sick reading while other treatment is outstanding. That must not use it up,
// or the game could no longer be won.
TEST_F(P009Test, TheMonitorBeforeTheOtherToolsShowsSickAndComesBackUsable) {
    startTreatment();
    TQSprite* monitor = scene->getTool(DoctorScene::kToolMonitor);
    drive->putOnMonitor(scene, node(P009::kNodes.ecgPos));
    // The cast gives null both when the child is missing and when it is of another type, so the
    // one check below covers both.
    auto* screen = dynamic_cast<TQSkeletonAnimation*>(monitor->getChildByTag(DoctorNodes::kTagScreen));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getPlayingAnimationName(DoctorScene::kScreenSickTrack), "aniSick");
    harness->advance(1.8);
    EXPECT_TRUE(monitor->isEnabled());
    EXPECT_FALSE(monitor->isGrayEnabled());
    EXPECT_FALSE(screen->isVisible());
    // Back at its saved place and at full scale, the monitor can be picked up as if it had not
    // been used.
    EXPECT_EQ(monitor->getPosition(), monitor->getSavedPosition());
    EXPECT_FLOAT_EQ(monitor->getScaleX(), 1);
    // And again: still sick, still usable.
    drive->putOnMonitor(scene, node(P009::kNodes.ecgPos));
    // Disabled while it measures. Without this check, the last line would also pass if the second
    // use had done nothing.
    EXPECT_FALSE(monitor->isEnabled());
    harness->advance(1.8);
    EXPECT_TRUE(monitor->isEnabled());
}

TEST_F(P009Test, TheSameTouchesPullThePlugAlongTheSamePath) {
    startTreatment();
    openMaze();
    std::vector<b2Vec2> first;
    pullOut(&first);
    ASSERT_TRUE(scene->isPlugOut());

    // Replaces the scene and the drive, so the second run starts from new physics bodies and not
    // from where the first one left the plug.
    TearDown();
    SetUp();
    startTreatment();
    openMaze();
    std::vector<b2Vec2> second;
    pullOut(&second);
    ASSERT_TRUE(scene->isPlugOut());
    // pullOut stops as soon as the plug is out, so different lengths mean that one run reached the
    // exit sooner. Equal lengths also keep the index below within both lists.
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        // Exact equality is intended: a tolerance would hide a small drift between the runs.
        // ASSERT stops at the first move that differs, which is where the paths part.
        ASSERT_EQ(first[i].x, second[i].x) << "move " << i;
        ASSERT_EQ(first[i].y, second[i].y) << "move " << i;
    }
}

TEST_F(P009Test, TheWallsHoldTheHeldPlug) {
    startTreatment();
    openMaze();
    // The finger does not hold the plug at its centre. Adding this offset to a target aims the
    // plug's centre at it, not the finger.
    eng::Vec2 off = grabPlug();
    TQSprite* maze = find(P009::kMaze);
    // Straight up from the start, into the block above the lower corridor.
    eng::Vec2 start = worldOf(find(P009::kPlug));
    // Twelve moves of 8 points ask the plug to rise 96 points in all, far more than the corridor
    // allows.
    for (int i = 1; i <= 12; ++i)
        drive->move(start + off + eng::Vec2(0, float(8 * i)), 2);
    float blockBottom = worldOf(maze).y - 70;
    // The plug's top is taken as 20 points above its centre, with one point allowed for contact.
    // With the maze's centre at y 300, the block ends at 230 and the plug's centre may reach 211
    // at most.
    EXPECT_LE(worldOf(find(P009::kPlug)).y + 20, blockBottom + 1.0f) << "the plug stays in the corridor";
    EXPECT_FALSE(scene->isPlugOut());
}

TEST_F(P009Test, ASlipLeavesThePlugWhereItStopped) {
    startTreatment();
    openMaze();
    grabPlug();
    // Moves the plug away from its start first. Otherwise a plug put back at its start could not
    // be told from one that stayed where it was.
    drive->glide(drive->finger + eng::Vec2(60, 0), 4);
    // Lets the plug catch up with the finger before its place is noted.
    harness->step(20);
    ASSERT_NE(scene->getMouseJoint(), nullptr);
    eng::Vec2 before = worldOf(find(P009::kPlug));
    // A jump of the finger far from the forceps: the grip slips.
    drive->move(drive->finger + eng::Vec2(0, 160));
    harness->step(3);
    EXPECT_EQ(scene->getMouseJoint(), nullptr);
    EXPECT_FALSE(scene->isGrabbing());
    // A static body is not moved by forces or gravity, so the plug stays in the corridor with
    // nothing holding it.
    EXPECT_EQ(scene->getPlugBody()->GetType(), b2_staticBody);
    eng::Vec2 rest = worldOf(find(P009::kPlug));
    EXPECT_LT(rest.distance(before), 20.0f) << "not reset to its start";
    EXPECT_GT(rest.x, before.x - 20.0f);
    drive->up();
    harness->advance(1.0);
    // Compared exactly, because neither lifting the finger nor another second of simulation may
    // move the plug after a slip.
    EXPECT_EQ(worldOf(find(P009::kPlug)), rest);
    // Taking it again needs the grip inside the plug.
    grabPlug();
    EXPECT_NE(scene->getMouseJoint(), nullptr);
}

TEST_F(P009Test, ThePlungerCountsOnlyMovesAboveIt) {
    startTreatment();
    drive->inject(scene, node(P009::kNodes.injectionPos));
    TQSprite* plunger = scene->getPlunger();
    ASSERT_TRUE(plunger->isEnabled());
    EXPECT_EQ(scene->getFingerGuide() != nullptr, true);
    drive->down(rectCentre(plunger));
    EXPECT_EQ(scene->getFingerGuide(), nullptr) << "touching the plunger removes the guide";
    float y = plunger->getPositionY();
    // The touches lie 30 to 39 points below the plunger, each a point further than the last, so
    // every one is a real move and could have counted.
    for (int i = 0; i < 10; ++i)
        drive->move(worldOf(plunger) - eng::Vec2(0, 30 + float(i)));
    EXPECT_EQ(plunger->getPositionY(), y) << "moves below the plunger do not push it";
    EXPECT_FLOAT_EQ(scene->getFillBar()->getPercentage(), 100);
    // The offset alternates between 30 and 31 points above the plunger, and the plunger's place is
    // read again for each move, so the finger follows it down.
    for (int i = 0; i < 47; ++i)
        drive->move(worldOf(plunger) + eng::Vec2(0, 30 + float(i % 2)));
    EXPECT_TRUE(plunger->isEnabled()) << "47 moves leave more than 8 %";
    // The 48th move takes the fill from just above 8 % to 8 % or less, and that ends the
    // injection.
    drive->move(worldOf(plunger) + eng::Vec2(0, 30));
    EXPECT_FALSE(plunger->isEnabled());
    EXPECT_LE(scene->getFillBar()->getPercentage(), 8);
    drive->up();
}

TEST_F(P009Test, AStitchNeedsItsCheckpointsInOrder) {
    startTreatment();
    // Bringing the needle to the wound and letting go opens the suture close-up, which has to be
    // showing before a stitch can be drawn.
    drive->press(scene->getTool(DoctorScene::kToolNeedle));
    drive->glide(rectCentre(node(P009::kNodes.wound)));
    drive->up();
    harness->advance(0.8);
    ASSERT_TRUE(scene->isSubDialogOpen());
    drive->stitch(scene, {2, 3});
    EXPECT_EQ(scene->getStitch(), 1) << "phase 0 waits for the first checkpoint";
    // This stroke does touch the first checkpoint, but last, so 2 and 3 do not follow it and the
    // stitch is not counted.
    drive->stitch(scene, {3, 2, 1});
    EXPECT_EQ(scene->getStitch(), 1);
    drive->stitch(scene, {1, 2, 3});
    EXPECT_EQ(scene->getStitch(), 2);
    EXPECT_EQ(find(DoctorScene::kSutures[0])->getOpacity(), 255);
    // The first stitch shows in two places: its suture is fully opaque and the wound is drawn at
    // 0.8 of its height.
    EXPECT_FLOAT_EQ(find(DoctorScene::kSutureWound)->getScaleY(), 0.8f);
}

TEST_F(P009Test, TheBackKeyEndsTheStoryIsIgnoredInACloseUpAndOtherwiseLeaves) {
    harness->pressBack();
    harness->step(2);
    EXPECT_FALSE(scene->isStoryOpen());
    // A tool that may be dragged has its horizontal move switched on, so this shows that closing
    // by key also ran the step that frees the tools.
    EXPECT_TRUE(scene->getTool(1)->getHorizontalMove()) << "the tools are free";
    EXPECT_EQ(mivel::test::requestedScene(), GameNumber::None);
    harness->advance(5.0);  // the story's own close does not run the close step again

    drive->press(scene->getTool(DoctorScene::kToolNeedle));
    drive->glide(rectCentre(node(P009::kNodes.wound)));
    drive->up();
    harness->advance(0.8);
    // With the suture dialog open the key must do nothing at all: the dialog stays and no scene is
    // requested.
    harness->pressBack();
    harness->step(2);
    EXPECT_TRUE(scene->getSutureDialog()->isShowing());
    EXPECT_EQ(mivel::test::requestedScene(), GameNumber::None);
}

TEST_F(P009Test, TheBackKeyDuringTreatmentReturnsToTheOceanWithoutAHeart) {
    startTreatment();
    harness->pressBack();
    harness->step(2);
    EXPECT_EQ(mivel::test::requestedScene(), PBase::backTarget(GameNumber::P009));
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
}

TEST_F(P009Test, OnePatchRisesPerMoveAndACrackClosesOnlyWhenAllAreCovered) {
    startTreatment();
    TQSprite* tube = scene->getTool(DoctorScene::kToolOintment);
    TQBase* tip = TQBase::convertToTQBase(tube->getChildByTag(DoctorNodes::kTagTip));
    TQSprite* crack = node(P009::kCracks[0]);
    // The order of the crack's children decides which patch each index means below.
    std::vector<eng::Node*> patches(crack->getChildren().begin(), crack->getChildren().end());
    ASSERT_EQ(patches.size(), 3u);
    drive->press(tube);
    // Adding the gap between tip and patch to the finger's place puts the tip on the patch,
    // wherever on the tube the finger holds it. The extra 0 or 1 point makes successive moves
    // differ.
    for (int i = 0; i < 3; ++i)
        drive->move(drive->finger + (rectCentre(TQBase::convertToTQBase(patches[0])) - rectCentre(tip)) +
                    eng::Vec2(float(i % 2), 0));
    // Each move adds 10 to the opacity, so three moves give 30, and just one patch gains from
    // them.
    EXPECT_EQ(patches[0]->getOpacity(), 30);
    EXPECT_EQ(patches[1]->getOpacity(), 0);
    for (int i = 0; i < 30; ++i)
        drive->move(drive->finger + (rectCentre(TQBase::convertToTQBase(patches[0])) - rectCentre(tip)) +
                    eng::Vec2(float(i % 2), 0));
    // 25 moves of 10 give 250, at which a patch counts as covered. The loops make 33 moves in all,
    // and the last 8 change neither this patch nor the next.
    EXPECT_EQ(patches[0]->getOpacity(), 250) << "covered after 25 moves; later moves pass it by";
    EXPECT_EQ(patches[1]->getOpacity(), 0);
    EXPECT_EQ(scene->getOpenCracks().size(), 2u) << "two patches are still bare";
    // A patch drawn nearly opaque tops out instead of wrapping round to clear.
    patches[1]->setOpacity(248);
    drive->move(drive->finger + (rectCentre(TQBase::convertToTQBase(patches[1])) - rectCentre(tip)));
    // 248 and 10 make 258, which in eight bits would wrap to 2. The value has to stop at 255.
    EXPECT_EQ(patches[1]->getOpacity(), 255);
    drive->up();
}

TEST_F(P009Test, AMazeThatCannotBeReadCountsTheForcepsDoneAndTheGameGoesOn) {
    mivel::test::PackOverride pack;
    // Written after the scene is up but before the maze opens, because the close-up's layout is
    // read at that moment.
    pack.write(P009::kMazeDialog.path(), "{ not a layout");
    startTreatment();
    openMaze();
    EXPECT_TRUE(harness->logged("no close-up dialog game/json/P009MazeDialog.json"));
    EXPECT_EQ(scene->getMazeDialog(), nullptr);
    EXPECT_FALSE(scene->isSubDialogOpen());
    // With no maze to play, the forceps are marked done after a short wait, so the treatment can
    // still be finished.
    harness->advance(1.5);
    EXPECT_TRUE(scene->getTool(DoctorScene::kToolThird)->isGrayEnabled());
    EXPECT_TRUE(scene->getTool(DoctorScene::kToolFood)->getHorizontalMove()) << "the other tools are free";
    drive->feed(scene, node(P009::kNodes.mouth));
    EXPECT_TRUE(scene->getTool(DoctorScene::kToolFood)->isGrayEnabled());
}

TEST_F(P009Test, TheSeaPlaysAsOneLoopEveryTenSeconds) {
    // 25 s lies midway between the start at 20 s and the one due at 30 s, so a small shift in
    // timing does not alter the count.
    harness->advance(25.0);  // starts at 0, 10 and 20 s
    int started = 0, live = 0;
    for (const eng::AudioCall& call : harness->audio().callsOf(eng::AudioCallKind::Play)) {
        if (TQUtils::getEffectKeyByFileName(call.path) != "background_ocean") continue;
        ++started;
        // A clip still playing has a volume, and the true or false is added as 1 or 0. Three
        // starts with one live clip mean that each new start ends the one before.
        live += harness->audio().clipVolume(call.id).has_value();
    }
    EXPECT_EQ(started, 3);
    EXPECT_EQ(live, 1);
}

TEST_F(P009Test, AMonkeyNeitherCrashesNorSticks) {
    // The fixed seed repeats the same touches on each run, and the message prints it so that a
    // failure can be replayed.
    mivel::test::Monkey monkey(*harness, 9009);
    monkey.play(60.0);
    harness->advance(3.0);
    EXPECT_NE(eng::Director::getInstance().getRunningScene(), nullptr) << "seed " << monkey.seed();
}

// The touches of the whole treatment, kept as the player's touch script (`mivel --scene p009 --replay`).
TEST(P009Script, TheKeptTouchScriptWinsTheGame) {
    // This is a plain TEST with no fixture to prepare it, so it clears the shared state itself:
    // before, so that earlier tests do not affect the replay, and after, so that this win does not
    // reach later ones.
    mivel::test::DoctorDrive::resetState();
    EXPECT_TRUE(mivel::test::replayWins(
        GameNumber::P009, mivel::test::keptScript("p009_EveryToolInTurnHealsTheWhaleAndEarnsTheHeart.jsonl"),
        8.0));
    mivel::test::DoctorDrive::resetState();
}

}  // namespace
