// Taking a friend aboard, played through touches on virtual time: the friend dragged onto the ship and the
// horn blown, the full ship that sends the friend back, drops beside the ship, the pulled horn and its band,
// leaving before boarding, the sea sound, friend kinds that name no pet, the back key while the ship is
// overloaded, and a scene left while the friend clings to the ship.
#include "minigames/P001/P001.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameManager.h"
#include "app/Loading.h"
#include "kit/TQButton.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/_horn.h"
#include "platform/engine/scene/Director.h"
#include "ship/FreeBoneInfo.h"
#include "ship/ShipBase.h"
#include "ship/ShipHorn.h"
#include "ship/ShipManager.h"
#include "ship/ShipMarks.h"
#include "tests/game/minigames/BoardingFixture.h"
#include "tests/support/HandleTaps.h"

namespace {

using mivel::test::Harness;
using mivel::test::requestedScene;

// Each test builds the scene through showWithFriend, acts on it with touches on virtual time, then
// steps just past a named duration and looks at the state left behind. The ship keeps its own list
// of what is aboard, GameManager holds the friend's kind and whether it boarded, and the next
// scene is read as a request. Durations come from the game's own constants plus a small margin, so
// a check falls after the action it waits for. Where one test runs several cases, it tears the
// fixture down and sets it up between them, because that state is shared.
const TQSoundKey kBoarded{"P001:sfx_02"};
const TQSoundKey kSeaSound{"BGM:ocean"};

class P001Test : public mivel::test::BoardingFixture {
protected:
    // The friend's kind and the load of a full ship are set in a callback handed to show, and the
    // player's pet is fixed at 1. ASSERT cannot be used in a function that returns a value, so a
    // failed build is recorded here and null still goes back to the test.
    P001* showWithFriend(int kind, int shipTag = 1, bool fullShip = false) {
        P001* scene = show<P001>(shipTag, 1, [&] {
            GameManager::getInstance()->m_friendPetTag = kind;
            if (fullShip) fillShip(shipTag);
        });
        EXPECT_NE(scene, nullptr);
        return scene;
    }
};

TEST_F(P001Test, TheFriendBoardsTheShipAndTheHornLeadsBackToTheOcean) {
    P001* scene = showWithFriend(5);
    ShipBase* ship = scene->getShip();
    // Taken before the drag, because boarding uses the place up. The same object is read again
    // below for its used count and its bone name.
    FreeBoneInfo* place = ship->getFreeGoodsBone();
    ASSERT_NE(place, nullptr);
    TQSprite* friendSprite = scene->getFriend();

    dragItemTo(scene, shipCentre(scene));
    EXPECT_FALSE(friendSprite->isEnabled()) << "the friend jumps on its own now";
    // The marks of a passenger are checked only after the whole jump, with a tenth of a second to
    // spare for rounding to frames.
    stepSeconds(P001::kBoardingJump + 0.1);

    ASSERT_TRUE(rides(scene, friendSprite));
    EXPECT_EQ(friendSprite->getTag(), ShipMarks::kResting);
    EXPECT_EQ(int(friendSprite->getUserTag()), ShipMarks::kFriend);
    // The kind travels inside the user data pointer itself, not behind it, so it is cast back
    // through intptr_t: 5 went in as the friend's kind and 5 must come out.
    EXPECT_EQ(int(intptr_t(friendSprite->getUserData())), 5);
    // The friend carries the name of the bone it sits on, which ties the sprite to the place that
    // is now marked used.
    EXPECT_EQ(friendSprite->getUserString(), place->boneName);
    EXPECT_EQ(place->used, 1);
    EXPECT_EQ(ship->m_boneSprites.size(), 1u);
    EXPECT_TRUE(GameManager::getInstance()->m_friendAboard);
    EXPECT_EQ(timesPlayed(kBoarded), 1);
    expectTheHornLeadsToTheOcean(scene, mivel::test::find(P001::kHand));
}

TEST_F(P001Test, AFullShipRocksWithTheFriendClingingAndSendsItBack) {
    P001* scene = showWithFriend(2, 3, true);
    ShipBase* ship = scene->getShip();
    TQSprite* friendSprite = scene->getFriend();
    // The stand and the number aboard are noted before the drag, since the friend leaves the one
    // and must not change the other.
    eng::Vec2 stand = friendSprite->getSavedPosition();
    size_t aboard = ship->m_boneSprites.size();

    dragItemTo(scene, shipCentre(scene));
    EXPECT_EQ(ship->m_mainSkeleton->getAnimationName(0), "aniOverload");
    EXPECT_TRUE(rides(scene, friendSprite)) << "the friend clings to the ship";
    EXPECT_EQ(friendSprite->getLocalZOrder(), -1) << "behind the hull on ship type 3";
    EXPECT_FALSE(scene->getHorn()->isEnabled());
    EXPECT_FALSE(scene->getBackButton()->isEnabled());
    EXPECT_EQ(timesPlayed(kShipFullVoice), 1);

    // The back key is tried while the overload runs. The log line proves that the key arrived and
    // was held, and that it was not simply lost, while the scene request stays empty.
    harness->pressBack();
    EXPECT_TRUE(harness->logged("the back key waits for the running sequence to end"));
    EXPECT_EQ(requestedScene(), GameNumber::None);

    // The overload ends when the friend is taken off the ship, which comes earlier than the end of
    // the whole sequence: isShipFullRunning stays true until the friend has jumped back and
    // settled.
    ASSERT_TRUE(stepUntil([&] { return !rides(scene, friendSprite); }, 3)) << "the overload ends";
    EXPECT_EQ(ship->m_mainSkeleton->getAnimationName(0), "aniStandby");
    EXPECT_TRUE(scene->isShipFullRunning()) << "the friend is still jumping back";
    // Both parts of the return are waited out, the jump and the settling, before the controls are
    // expected to work again.
    stepSeconds(_shipFull::kJumpBack + _shipFull::kSettle + 0.1);
    EXPECT_FALSE(scene->isShipFullRunning());
    EXPECT_EQ(friendSprite->getPosition(), stand);
    EXPECT_TRUE(friendSprite->isEnabled());
    EXPECT_TRUE(friendSprite->isMoveAble());
    EXPECT_TRUE(scene->getHorn()->isEnabled());
    EXPECT_TRUE(scene->getBackButton()->isEnabled());
    EXPECT_EQ(ship->m_boneSprites.size(), aboard) << "a full ship takes nothing";
    EXPECT_GT(friendSprite->getNumberOfRunningActions(), 0u) << "the friend's animation loop runs again";
}

TEST_F(P001Test, ADropBesideTheShipSendsTheFriendBackToItsStand) {
    // The loop of the friend's turns ends with a bounce while there is room aboard, and goes on without.
    struct Case {
        bool fullShip;
        bool loopRuns;
    };
    // The two cases differ only in the load, so the different state of the friend's loop
    // afterwards comes from the ship being full or not.
    for (Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.fullShip ? "full ship" : "room aboard");
        P001* scene = showWithFriend(4, 1, c.fullShip);
        TQSprite* friendSprite = scene->getFriend();
        eng::Vec2 stand = friendSprite->getSavedPosition();
        // The drop point is measured from the friend's own centre, 200 to the left.
        dragItemTo(scene, Harness::worldCentre(*friendSprite) + eng::Vec2(-200, 0));
        stepSeconds(P001::kBounce + 0.05);
        EXPECT_EQ(friendSprite->getPosition(), stand);
        EXPECT_EQ(friendSprite->getNumberOfRunningActions() > 0, c.loopRuns);
        EXPECT_FALSE(rides(scene, friendSprite));
        EXPECT_TRUE(friendSprite->isMoveAble());
        // GoogleTest calls these once for a whole test, so the loop calls them itself to give the
        // next case a fresh game. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(P001Test, APulledHornFollowsTheFingerInsideItsBandAndBlowsWhenLetGo) {
    P001* scene = showWithFriend(1);
    TQSkeletonAnimation* horn = scene->getHorn();
    eng::Vec2 rest = horn->getPosition();
    float top = eng::Director::getInstance().getVisibleSize().height;

    // Raw touches are used here because the horn has to be checked while the finger is still down;
    // a step after each one lets the scene take it in.
    harness->host().touchBegan(0, rest);
    harness->step();
    harness->host().touchMoved(0, rest + eng::Vec2(0, -50));
    harness->step();
    EXPECT_FLOAT_EQ(horn->getPositionY(), rest.y - 50);
    // A finger outside the band does not drag the horn to the nearest edge. The move is ignored
    // and the horn keeps its last accepted height, 50 below rest.
    harness->host().touchMoved(0, {rest.x, top - 180});
    harness->step();
    EXPECT_FLOAT_EQ(horn->getPositionY(), rest.y - 50) << "the band's edge is outside it";
    harness->host().touchEnded(0, {rest.x, top - 180});
    harness->step();
    // Letting go disables the horn at once, before it has sprung back or sounded, so it cannot be
    // pulled again in between.
    EXPECT_FALSE(horn->isEnabled());
    EXPECT_EQ(timesPlayed(kHornSound), 0) << "it springs back first";

    // The sound and the click animation on track 1 start only when the spring back is done, with
    // the horn exactly at rest again.
    stepSeconds(ShipHorn::kSpringBack + 0.05);
    EXPECT_EQ(horn->getPosition(), rest);
    EXPECT_EQ(timesPlayed(kHornSound), 1);
    EXPECT_EQ(horn->getAnimationName(1), ShipHorn::kClick.name());
    EXPECT_FALSE(scene->getBackButton()->isEnabled()) << "the pulled horn also holds the back button";
    harness->pressBack();
    EXPECT_EQ(requestedScene(), GameNumber::None) << "nor does the back key race the horn";
    // The ocean is requested after the blowing animation and a further delay. The check before
    // this wait shows that neither the horn nor the back key had asked for a scene earlier.
    stepSeconds(kHornAnimation + _horn::kOceanDelay + 0.1);
    EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
}

TEST_F(P001Test, BlowingTheHornBeforeBoardingLeavesTheShipAsItWas) {
    P001* scene = showWithFriend(6);
    tapHorn(scene);
    stepSeconds(kHornAnimation + _horn::kOceanDelay + 0.1);
    EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
    EXPECT_TRUE(scene->getShip()->m_boneSprites.empty());
    EXPECT_FALSE(GameManager::getInstance()->m_friendAboard);
}

TEST_F(P001Test, TheSeaSoundsOnTheFirstFrameAndEveryTenSecondsOneInstanceAtATime) {
    show<P001>();
    EXPECT_EQ(timesPlayed(kSeaSound), 1);
    // The two waits straddle the interval: the first ends a tenth of a second short of it and the
    // second a tenth past it, so the new start must fall between them.
    stepSeconds(P001::kWaveSoundInterval - 0.1);
    EXPECT_EQ(timesPlayed(kSeaSound), 1);
    stepSeconds(0.2);
    EXPECT_EQ(timesPlayed(kSeaSound), 2);
    EXPECT_EQ(timesStopped(kSeaSound), 1) << "the looping sound is stopped before it starts again";
}

TEST_F(P001Test, AFriendKindThatIsNoPetLeavesOnlyTheHornAndTheBackButton) {
    // Kinds 1 to 6 are used as friends in the other tests, so 0 and 7 lie just outside that range,
    // and 1000 lies far outside.
    for (int kind : {-1, 0, 7, 1000}) {
        SCOPED_TRACE(kind);
        P001* scene = showWithFriend(kind);
        EXPECT_EQ(scene->getFriendKind(), -1);
        EXPECT_FALSE(scene->getFriend()->isMoveAble());
        EXPECT_EQ(scene->getBubble(), nullptr);
        EXPECT_EQ(mivel::test::find(P001::kHouse)->getChildByTag(P001::kBubbleTag), nullptr);
        // A kind of -1 is accepted silently as no friend, while the other values are reported in
        // the log before they are turned into -1.
        EXPECT_EQ(harness->logged("is not a pet"), kind != -1);
        eng::Vec2 stand = scene->getFriend()->getPosition();
        // The drag is made all the same, to show that a friend that cannot be moved stays on its
        // stand and the ship stays empty.
        dragItemTo(scene, shipCentre(scene));
        stepSeconds(1);
        EXPECT_EQ(scene->getFriend()->getPosition(), stand);
        EXPECT_TRUE(scene->getShip()->m_boneSprites.empty());
        tapHorn(scene);
        stepSeconds(kHornAnimation + _horn::kOceanDelay + 0.1);
        EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
        TearDown();
        SetUp();
    }
}

TEST_F(P001Test, LeavingWhileTheFriendClingsTakesItOffTheSharedShip) {
    P001* scene = showWithFriend(3, 1, true);
    // The ship is read again after the scene has been left, so it has to outlive the scene. The
    // scene pointer is not used after the change.
    ShipBase* ship = scene->getShip();
    // Counted before the friend clings, so that the one extra child can be seen to come and then
    // to go.
    size_t children = ship->m_mainSkeleton->getChildrenCount();
    dragItemTo(scene, shipCentre(scene));
    ASSERT_EQ(ship->m_mainSkeleton->getChildrenCount(), children + 1);

    Loading::gotoScene(GameNumber::Welcome, nullptr);
    stepSeconds(2);
    EXPECT_EQ(ship->m_mainSkeleton->getChildrenCount(), children) << "only what is aboard rides on";
    EXPECT_EQ(int(ship->m_boneSprites.size()), ship->getFreeBoneSize());
}

TEST_F(P001Test, TheRecordedWinningScriptWinsFromTheLaunch) {
    // As in the player: mivel --headless --scene p001 --frames 400 --replay
    // tests/fixtures/touch/p001_win.jsonl
    P001* scene = replayFromLaunch<P001>(GameNumber::P001, "p001_win.jsonl");
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(GameManager::getInstance()->m_friendAboard);
    EXPECT_TRUE(rides(scene, scene->getFriend()));
    EXPECT_FALSE(scene->getHorn()->isEnabled()) << "the horn has blown";
    // The script ends with the horn already blown, and the ocean is asked for only after its
    // animation and delay, so up to 3 more seconds are allowed.
    EXPECT_TRUE(stepUntil([] { return requestedScene() == GameNumber::OceanScene; }, 3));
}

}  // namespace
