// Sailing the ocean by holding the ship: the two seas turn at their speeds and keep their angles across a
// visit to a game, the sailing wave stops with the finger, the 500 ms throttle, touches away from the ship,
// the drifting creature and a layout that lacks every node.
#include <gtest/gtest.h>

#include <set>

#include "kit/TQSkeletonAnimation.h"
#include "tests/game/scenes/OceanFixture.h"

namespace {

using mivel::test::PackOverride;

// Over the 120 held frames the seas reach -13 and -7 degrees, which is -6.5 and -3.5 degrees a
// second.
TEST_F(OceanFixture, HoldingTheShipTwoSecondsTurnsTheSeasAndAReturnFromAGameRestoresThem) {
    OceanScene* scene = open();
    ASSERT_NE(scene, nullptr);
    hold(120);
    EXPECT_NEAR(scene->getView(0)->getRotation(), -13, 0.01);
    EXPECT_NEAR(scene->getView(1)->getRotation(), -7, 0.01);
    harness.step(30);
    EXPECT_NEAR(scene->getView(0)->getRotation(), -13, 0.01) << "the sea stops with the finger";

    // Into a game (there is none yet, so the loading scene falls back) and back to the ocean.
    TQSprite* friendInWater = encounterAt(1, 70);
    harness.tap(mivel::test::Harness::worldCentre(*friendInWater));
    ASSERT_GT(secondsUntilRequested(GameNumber::P001, 2), 0);
    // The old ocean has to be gone before it is asked for again. Otherwise the wait after
    // gotoScene could end on the scene that is just being left.
    ASSERT_GT(secondsUntil([] { return ocean() == nullptr && !Loading::isChangeInProgress(); }, 5), 0);
    ASSERT_NE(Loading::gotoScene(GameNumber::OceanScene, nullptr), nullptr);
    ASSERT_GT(secondsUntil([] { return ocean() != nullptr && !Loading::isChangeInProgress(); }, 5), 0);
    // The layer is fetched anew, since `scene` points to the ocean that was left. One that started
    // from zero would miss the expected angles by 13 and 7 degrees.
    OceanScene* back = ocean();
    EXPECT_NEAR(back->getView(0)->getRotation(), -13, 0.01);
    EXPECT_NEAR(back->getView(1)->getRotation(), -7, 0.01);
}

TEST_F(OceanFixture, ReleasingStopsTheSailingWaveAtOnceAndTheNextHoldPlaysItOnItsFirstFrame) {
    open();
    // The clip is made much longer than the 60 frames of the hold, so silence after the release
    // can only come from a stop and not from the clip running out.
    harness.audio().setClipLength("sea_sfx_wave1", 30);
    press();
    EXPECT_EQ(played("sea_sfx_wave1"), 1);
    EXPECT_TRUE(Common::sound.isPlaying("Sea:sfx_02"));
    EXPECT_EQ(ocean()->getShip()->m_mainSkeleton->getPlayingAnimationName(0), "aniMobile");
    // A full second of holding also puts the next press beyond the 500 ms throttle.
    harness.step(60);
    release();
    EXPECT_FALSE(Common::sound.isPlaying("Sea:sfx_02"));
    EXPECT_EQ(ocean()->getShip()->m_mainSkeleton->getPlayingAnimationName(0), "aniStandby");
    press();
    // The count runs on from the first hold, so 2 means exactly one new start.
    EXPECT_EQ(played("sea_sfx_wave1"), 2);
    release();
}

TEST_F(OceanFixture, AHoldWithinHalfASecondOfTheLastOneAndATouchAwayFromTheShipLeaveTheSeaStill) {
    OceanScene* scene = open();
    hold(10);
    float turned = scene->getView(0)->getRotation();
    // The 10 held frames and these 0.2 s make about 0.37 s since the first touch, still inside the
    // half second.
    harness.advance(0.2);
    harness.host().touchBegan(0, shipCentre());
    // This hold lasts until well after the half second is over, and the sea still does not turn: a
    // refused touch stays refused until the finger is put down again.
    harness.step(30);
    harness.host().touchEnded(0, shipCentre());
    harness.step();
    EXPECT_FLOAT_EQ(scene->getView(0)->getRotation(), turned) << "refused by the 500 ms throttle";

    // Waiting out the throttle first leaves the place of the touch as the only reason for a
    // refusal.
    harness.advance(0.6);
    harness.host().touchBegan(0, {1000, 600});
    harness.step(30);
    EXPECT_FALSE(scene->isSailing());
    harness.host().touchEnded(0, {1000, 600});
    harness.step();
    EXPECT_FLOAT_EQ(scene->getView(0)->getRotation(), turned) << "the sky is not the ship";
}

TEST_F(OceanFixture, TheDriftingCreatureNeverFollowsItself) {
    OceanScene* scene = open();
    std::set<TQSprite*> seen;
    TQSprite* last = scene->getCurrentNpc();
    // The creature shown at the start counts as the first `last`, so the first draw may not repeat
    // it either. The assertion ends the loop at the first repeat.
    for (int i = 0; i < 200; ++i) {
        scene->resetOceanNPC();
        TQSprite* now = scene->getCurrentNpc();
        ASSERT_NE(now, last) << "draw " << i;
        EXPECT_TRUE(now->isVisible());
        seen.insert(now);
        last = now;
    }
    // As no creature follows itself, one of the three could only be missing if the other two had
    // taken turns through all 200 draws.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(OceanFixture, TappedCreaturesCryAndComeBackAfterTwoAndAHalfSeconds) {
    OceanScene* scene = open();
    TQSprite* bird = OceanScene::kNpcs[3].in(scene->getSceneJson());
    ASSERT_NE(bird, nullptr);
    bird->setPosition(600, 500);
    bird->saveCurrentPosition();
    harness.tap(mivel::test::Harness::worldCentre(*bird));
    EXPECT_EQ(played("sea_sfx_05"), 1);
    // The creature's animated figure is its child with tag 1; the sprite around it takes the touch
    // and carries the enabled flag.
    auto* figure = dynamic_cast<TQSkeletonAnimation*>(bird->getChildByTag(1));
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getPlayingAnimationName(0), "aniClick");
    EXPECT_FALSE(bird->isEnabled());
    // Just past the two and a half seconds, after which the creature can be tapped again and
    // idles.
    harness.advance(2.6);
    EXPECT_TRUE(bird->isEnabled());
    EXPECT_EQ(figure->getPlayingAnimationName(0), "aniIdle");
}

TEST_F(OceanFixture, ALayoutWithoutAnyNodeIsLoggedAndTheSceneStillSails) {
    PackOverride pack;
    // The layout has to be replaced before open() reads it. It keeps a root panel of the usual
    // kind but gives it no children, so each lookup by name finds nothing.
    pack.write("game/json/OceanScene.json",
               R"({"widgetTree": {"classname": "Panel", "children": [],
                   "options": {"name": "root", "width": 1363, "height": 768}}})");
    OceanScene* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(harness.logged("has no sprite 'view_1'"));
    // The search for an encounter gives up after a fixed number of draws, so an ocean without
    // creatures cannot keep it looping.
    EXPECT_TRUE(harness.logged("no encounter after 40 draws"));
    EXPECT_EQ(scene->getCurrentTrigger(), nullptr);
    // Sailing is what could bring up an encounter, so the trigger is checked again after two
    // seconds of it.
    hold(120);
    EXPECT_EQ(scene->getCurrentTrigger(), nullptr);
    EXPECT_EQ(ocean(), scene) << "still running";
}

}  // namespace
