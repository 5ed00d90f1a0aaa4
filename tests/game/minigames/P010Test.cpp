// The dolphin doctor on the sample pack, played through touches on virtual time: the whole treatment to the
// heart, the X-ray that finds the fracture, bones dropped beside and on their places, the bandage's choice,
// strokes of the roller cut short and finished, the ointment, the back key and a monkey.
#include "minigames/P010/P010.h"

#include <gtest/gtest.h>

#include "platform/engine/render/RenderTexture.h"
#include "tests/game/minigames/DoctorDrive.h"
#include "tests/game/minigames/P010Drive.h"
#include "tests/support/Monkey.h"

namespace {

using mivel::test::DoctorDrive;
using mivel::test::find;
using mivel::test::P010Drive;
using mivel::test::rectCentre;
using mivel::test::worldOf;

// Plays the dolphin game by touches on virtual time and checks what each stage leaves behind. The
// helpers pass on to a P010Drive made for the call from the fixture's drive and scene. The order
// of the calls is the order of the treatment: the fracture must be found before bones can be
// placed, the last bone leads to the bandage's choice, and only then can the roller be used. A
// finished stage shows as its tool turned gray, and a won game as a pending heart followed by a
// request for the ocean.
class P010Test : public mivel::test::DoctorGameTest<P010, GameNumber::P010> {
protected:
    P010Drive dolphin() { return P010Drive(*drive, *scene); }
    void findFracture() { dolphin().findFracture(); }
    void dropBone(int i, eng::Vec2 where) { dolphin().dropBone(i, where); }
    void placeBones() { dolphin().placeBones(); }
    void chooseBandage(int style) { dolphin().chooseBandage(style); }
    void roll(float length, bool release = true) { dolphin().roll(length, release); }
    void bandageOn() { dolphin().bandageOn(); }
    void ointScratches() { dolphin().ointScratches(); }
};

TEST_F(P010Test, EveryToolInTurnHealsTheDolphinAndEarnsTheHeart) {
    drive->skipStory(5.0f);
    drive->feed(scene, node(P010::kNodes.mouth));
    EXPECT_TRUE(scene->getTool(1)->isGrayEnabled());

    drive->inject(scene, node(P010::kNodes.injectionPos));
    EXPECT_EQ(drive->pushPlunger(scene, 100), 48);
    harness->advance(1.0);
    EXPECT_TRUE(scene->getTool(2)->isGrayEnabled());

    findFracture();
    // The dialog pointer may be null, so it is tested before isShown. ASSERT ends the test here,
    // because placing bones makes no sense without the dialog.
    ASSERT_TRUE(scene->getBoneDialog() && scene->getBoneDialog()->isShown());
    placeBones();
    EXPECT_TRUE(scene->getBonesLeft().empty());
    ASSERT_TRUE(scene->getBandageDialog() && scene->getBandageDialog()->isShown());
    chooseBandage(3);
    EXPECT_EQ(scene->getBandageStyle(), 3);
    EXPECT_FALSE(scene->isSubDialogOpen());
    bandageOn();
    EXPECT_FALSE(scene->getTool(3)->isGrayEnabled()) << "done only once the clock has run";
    harness->advance(3.0);
    EXPECT_TRUE(scene->getTool(3)->isGrayEnabled());

    ointScratches();
    EXPECT_TRUE(scene->getOpenCracks().empty());
    EXPECT_TRUE(scene->getTool(4)->isGrayEnabled());

    drive->stitchAll(scene, node(P010::kNodes.wound));
    EXPECT_TRUE(scene->getTool(5)->isGrayEnabled());

    drive->putOnMonitor(scene, node(P010::kNodes.ecgPos));
    // The ending is timed in three parts: 2.5 s after the monitor is on, the last tool is gray and
    // the happy animation plays; 3.5 s later the game is complete and the heart pending; 1 s more
    // and the ocean is requested.
    harness->advance(2.5);
    EXPECT_TRUE(scene->getTool(6)->isGrayEnabled());
    EXPECT_EQ(scene->getPatient()->getPlayingAnimationName(DoctorScene::kPatientHappyTrack), "aniHappy");
    harness->advance(3.5);
    EXPECT_TRUE(scene->isGameCompleted());
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
    harness->advance(1.0);
    EXPECT_EQ(mivel::test::requestedScene(), GameNumber::OceanScene);
}

TEST_F(P010Test, ABoneDroppedBesideItsPlaceGoesBackAndBonesGoInAnyOrder) {
    drive->skipStory(5.0f);
    findFracture();
    TQSprite* bone = find(P010::kBoneNodes[0]);
    eng::Vec2 home = bone->getSavedPosition();
    // Bone 0 is dropped on the place of bone 4, so a real place that is not its own must also send
    // it back to its saved position.
    dropBone(0, rectCentre(node(P010::kBonePlaces[4])));
    EXPECT_EQ(bone->getPosition(), home);
    EXPECT_EQ(scene->getBonesLeft().size(), 5u);
    // Bone 1 is held back: after these four the dialog must still be open, and only the fifth
    // closes it. A bone in place is hidden and the picture at its place is shown instead.
    for (int i : {3, 0, 4, 2}) {
        dropBone(i, rectCentre(node(P010::kBonePlaces[i])));
        EXPECT_FALSE(find(P010::kBoneNodes[i])->isVisible());
        EXPECT_TRUE(node(P010::kBonePlaces[i])->isVisible());
    }
    EXPECT_TRUE(scene->isSubDialogOpen());
    dropBone(1, rectCentre(node(P010::kBonePlaces[1])));
    EXPECT_FALSE(scene->isSubDialogOpen());
}

TEST_F(P010Test, AStrokeCutShortBaresItsStripAndAFinishedOneStays) {
    drive->skipStory(5.0f);
    findFracture();
    placeBones();
    chooseBandage(5);
    TQSprite* stop = node(P010::kRollerStops[0]);
    // The finger lifts after 100, short of kStroke, so the strip's clip returns to width 0, the
    // roller to its first stop, and the strip number stays 1.
    roll(100);
    harness->step(10);
    EXPECT_FLOAT_EQ(scene->getStripLayer(1)->getClipArea().size.width, 0) << "one stroke or nothing";
    EXPECT_EQ(scene->getRoller()->getPosition(), stop->getPosition());
    EXPECT_EQ(scene->getStrip(), 1);
    roll(P010::kStroke);
    EXPECT_EQ(scene->getStrip(), 2);
    harness->advance(0.6);
    for (int j = 2; j <= P010::kStrips; ++j) {
        // Release is true for all strokes but the last, whose finger stays down until the up()
        // below.
        roll(P010::kStroke, j < P010::kStrips);
        harness->advance(0.6);
    }
    // The last stroke's finger lifts after its strip is done: the strip stays.
    drive->up();
    harness->step(2);
    EXPECT_FLOAT_EQ(scene->getStripLayer(4)->getClipArea().size.width, P010::kStroke);
    EXPECT_EQ(scene->getRoller(), nullptr) << "it rolled away";
}

TEST_F(P010Test, TheBackKeyEndsTheStoryAndLaterLeavesForTheOcean) {
    harness->pressBack();
    harness->step(2);
    EXPECT_FALSE(scene->isStoryOpen());
    EXPECT_EQ(mivel::test::requestedScene(), GameNumber::None);
    // The first press only closed the story and asked for no scene. The second comes after these 6
    // s and leaves the game unwon, so no heart may be pending.
    harness->advance(6.0);
    harness->pressBack();
    harness->step(2);
    EXPECT_EQ(mivel::test::requestedScene(), PBase::backTarget(GameNumber::P010));
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
}

TEST_F(P010Test, AMonkeyNeitherCrashesNorSticks) {
    // The fixed seed repeats the same touches on each run, and the failure message prints it.
    mivel::test::Monkey monkey(*harness, 1010);
    monkey.play(60.0);
    harness->advance(3.0);
    EXPECT_NE(eng::Director::getInstance().getRunningScene(), nullptr) << "seed " << monkey.seed();
}

// The touches of the whole treatment, kept as the player's touch script (`mivel --scene p010 --replay`).
TEST(P010Script, TheKeptTouchScriptWinsTheGame) {
    // A plain TEST has no fixture to prepare the state, so it is reset by hand: before, against
    // what earlier tests left, and after, for those that follow.
    mivel::test::DoctorDrive::resetState();
    EXPECT_TRUE(mivel::test::replayWins(
        GameNumber::P010,
        mivel::test::keptScript("p010_EveryToolInTurnHealsTheDolphinAndEarnsTheHeart.jsonl"), 8.0));
    mivel::test::DoctorDrive::resetState();
}

}  // namespace
