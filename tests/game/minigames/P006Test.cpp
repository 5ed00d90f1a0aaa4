// The pirate attack, played through touches on virtual time: the battle won by bursting every fruit, lost by
// bursting none (goods or a coin taken, friends kept), the hearts by ship, misses that cost nothing, the last
// moment a fruit can be tapped, the pause between shots, the story dialog closed by time, button or back key
// (its close step once), the first-play tutorial, the ship given back, a pet tag that names no pet.
#include "minigames/P006/P006.h"

#include <gtest/gtest.h>

#include "app/GameManager.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJson.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/P006/P006Files.h"
#include "minigames/common/_DL.h"
#include "platform/engine/base/Ref.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"
#include "ship/ShipMarks.h"
#include "tests/game/minigames/MiniGameFixture.h"
#include "tests/support/HandleTaps.h"

namespace {

using mivel::test::Harness;
using mivel::test::requestedScene;

const TQSoundKey kWin{"Common:win"};
const TQSoundKey kTaken{"P006:sfx_06"};
const TQSoundKey kBurst{"P006:sfx_03"};

// The helpers are meant to be called in order: showPirates enters the scene, closeStory lifts the
// cover that holds the game, and playBattle runs frames until the end. A battle played before the
// story is closed would spend its frames waiting.
class P006Test : public mivel::test::MiniGameFixture {
protected:
    P006* showPirates(int shipTag = 1, int petTag = 1, bool tutorial = false,
                      const std::function<void()>& prepare = {}) {
        // The flag is static and outlives a scene, so it is written before each entry; otherwise a
        // test would inherit what the last one left.
        P006::s_firstPlayGame = tutorial;
        P006* scene = show<P006>(shipTag, petTag, prepare);
        // EXPECT and not ASSERT, because the fatal macros need a function that returns void.
        EXPECT_NE(scene, nullptr);
        return scene;
    }
    // Waits for the story dialog and closes it by its button.
    void closeStory(P006* scene) {
        ASSERT_TRUE(stepUntil([&] { return scene->getStoryDialog() != nullptr; }, 2)) << "the story shows";
        stepSeconds(0.5);  // the dialog grows in
        const TQLayoutNode<TQButton>* close = P006::kStoryDialog.button(_dialog::Button::Close);
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(mivel::test::tap(*harness, *close));
        EXPECT_EQ(scene->getStoryDialog(), nullptr);
    }
    // Taps, whenever there is one, the biggest fruit in flight that `wanted` picks, until the game is won or
    // lost; `eachFrame` looks at the scene between frames.
    void playBattle(P006* scene, const std::function<bool(const P006::Bullet&)>& wanted,
                    const std::function<void()>& eachFrame = {}) {
        // The bound stops a battle that never ends. The loop then returns without a failure, so
        // each caller checks isGameOver or isLost itself.
        for (int frame = 0; frame < 60 * kFramesPerSecond; ++frame) {
            if (scene->isGameOver() || scene->isLost()) return;
            if (eachFrame) eachFrame();
            // The target points into the scene's own list, which a tap or a frame can change, so
            // it is looked for afresh on each pass.
            const P006::Bullet* target = nullptr;
            for (const P006::Bullet& bullet : scene->getBullets()) {
                // The order of the tests matters: `wanted` may record what it sees, so it runs for
                // each fruit that can be hit, before the size is compared, and not for fruit still
                // too small. The biggest fruit has been growing longest and so has the least time
                // left.
                if (hittable(bullet) && wanted(bullet) &&
                    (!target || bullet.node->getScale() > target->node->getScale()))
                    target = &bullet;
            }
            if (target)
                harness->tap(Harness::worldCentre(*target->node));
            else
                harness->step();
        }
    }
    // A fruit grown big enough to hit and still inside its tap window. Once the last shot is fired the firing
    // step stops ageing the fruit, so their flight shows in their scale (0 to 1 over 2.5 s).
    static bool hittable(const P006::Bullet& bullet) {
        // The 2.6 s limit keeps clear of the real end of the tap window, which lies between 2.834
        // and 2.866 s in the flight-time test below.
        return bullet.node->getScale() > 0.3f && bullet.elapsed < 2.6f;
    }
    static bool anyFruit(const P006::Bullet&) { return true; }
    // With this choice playBattle never taps and just steps frames, so the aimed fruit cost hearts
    // until none are left.
    static bool noFruit(const P006::Bullet&) { return false; }
    // Sprites under the layout showing `picture`.
    static int showing(P006* scene, const TQFile& picture) {
        // Counts direct children of the layout; a sprite nested deeper is not found. The texture's
        // cache key is compared by its ending, so a folder in front of the path does no harm.
        int n = 0;
        for (eng::Node* child : scene->getSceneJson()->getChildren()) {
            auto* sprite = dynamic_cast<TQSprite*>(child);
            if (!sprite || !sprite->getTexture()) continue;
            n += eng::TextureCache::getInstance()
                     .getKeyForTexture(sprite->getTexture())
                     .ends_with(picture.path());
        }
        return n;
    }
};

TEST_F(P006Test, BurstingEveryFruitWinsTheHeartWhateverTheShip) {
    struct Case {
        int shipTag;
        int hearts;
    };
    // Hearts grow with the ship: tag 1 has 2, tag 3 has 3, tag 5 has 4 and tag 7 has 5.
    for (Case c : {Case{1, 2}, Case{3, 3}, Case{5, 4}, Case{7, 5}}) {
        SCOPED_TRACE(c.shipTag);
        P006* scene = showPirates(c.shipTag);
        EXPECT_EQ(scene->getHearts(), c.hearts);
        closeStory(scene);
        // Read when the first shot has already been taken off the count, while the counter still
        // shows the number before it: 25 left goes with 26 shown.
        int shots = scene->getShotsLeft();
        EXPECT_TRUE(shots >= 21 && shots <= 30) << shots;
        EXPECT_EQ(scene->getCounter().shown(), shots + 1) << "the first shot's digits are rolling away";

        playBattle(scene, anyFruit);
        ASSERT_TRUE(scene->isGameOver());
        EXPECT_FALSE(scene->isLost());
        EXPECT_EQ(scene->getHearts(), c.hearts);
        EXPECT_EQ(scene->getShotsLeft(), 0);
        EXPECT_TRUE(scene->getBullets().empty());
        EXPECT_GE(timesPlayed(kBurst), 1);
        EXPECT_EQ(timesPlayed(kWin), 0) << "the pirates sail off first";
        // The extra tenth of a second carries the clock past the end of the sail-off, so the check
        // does not hang on one frame.
        stepSeconds(P006::kSailOff + 0.1);
        EXPECT_EQ(timesPlayed(kWin), 1);
        eng::Rect pirate = scene->getPirate()->getContentRectInWorld();
        EXPECT_TRUE(pirate.getMaxX() < 0 ||
                    pirate.getMinX() > eng::Director::getInstance().getVisibleSize().width)
            << "gone past an edge";
        EXPECT_EQ(scene->getCounter().shown(), 0);
        ASSERT_TRUE(
            stepUntil([] { return requestedScene() != GameNumber::None; }, P006::kCompletionDelay + 3));
        EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
        EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
        // The next ship needs sound counts from zero: the check that the win sound has not yet
        // played would otherwise fail on the second case.
        startAfresh();
    }
}

TEST_F(P006Test, LosingTheLastHeartGivesThePiratesTheGoodsButNotTheFriends) {
    // Goods go aboard first and the friend second, and the test relies on that order when it reads
    // m_boneSprites[0] as the goods and [1] as the friend.
    P006* scene = showPirates(1, 2, false, [] {
        ASSERT_TRUE(putAboard(1, false, 5));
        ASSERT_TRUE(putAboard(1, true, 4));
    });
    ShipBase* ship = scene->getShip();
    eng::Node* goods = ship->m_boneSprites[0].get();
    eng::Node* friendAboard = ship->m_boneSprites[1].get();
    // Holds the goods alive after the pirates remove them from the scene, so that their parent can
    // still be read.
    eng::RefPtr<eng::Node> keepGoods(goods);
    closeStory(scene);

    playBattle(scene, noFruit);
    ASSERT_TRUE(scene->isLost());
    EXPECT_EQ(scene->getHearts(), 0);
    EXPECT_TRUE(scene->getBullets().empty()) << "fruit still in flight are gone";
    EXPECT_EQ(timesPlayed(kTaken), 1);
    EXPECT_EQ(goods->getParent(), scene->getSceneJson()) << "the goods fly to the pirates";
    EXPECT_EQ(ship->m_boneSprites.size(), 1u);
    // With the goods gone the friend moves from index 1 to index 0.
    EXPECT_EQ(ship->m_boneSprites[0].get(), friendAboard);
    EXPECT_FALSE(GameManager::getInstance()->m_goodsAboard);
    EXPECT_TRUE(GameManager::getInstance()->m_friendAboard);
    EXPECT_EQ(showing(scene, P006Files::kGold), 0) << "with goods aboard no coin";

    stepSeconds(P006::kSailOff + 0.1);
    EXPECT_EQ(goods->getParent(), nullptr) << "taken aboard the pirate ship";
    // The popup picture follows the pet tag less one: pet 2 gives index 1.
    EXPECT_EQ(showing(scene, P006Files::kPopups[1]), 1) << "the cat is sad";
    harness->pressBack();
    EXPECT_TRUE(harness->logged("the back key waits for the running sequence to end"));
    // The whole ending lasts one sail-off, the sad bubble and a second sail-off. With the 0.1 s
    // overshoot above, this stops about 0.1 s before its end, and the next 0.4 s cross it.
    stepSeconds(P006::kSadBubble + P006::kSailOff - 0.2);
    EXPECT_EQ(requestedScene(), GameNumber::None);
    stepSeconds(0.4);
    EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending) << "a lost battle earns nothing";
}

TEST_F(P006Test, WithNothingAboardThePiratesTakeAGoldCoin) {
    P006* scene = showPirates(2);
    closeStory(scene);
    playBattle(scene, noFruit);
    ASSERT_TRUE(scene->isLost());
    EXPECT_EQ(showing(scene, P006Files::kGold), 1);
    stepSeconds(P006::kSailOff + 0.1);
    EXPECT_EQ(showing(scene, P006Files::kGold), 0);
    EXPECT_EQ(showing(scene, P006Files::kPopups[0]), 1);
}

TEST_F(P006Test, FruitFiredIntoTheSeaSplashAndCostNothing) {
    P006* scene = showPirates(7);
    closeStory(scene);
    // The nodes are kept as bare addresses and never followed, since a fruit may be freed after it
    // lands. The set also absorbs the same miss being seen in many frames.
    std::set<const eng::Node*> misses;
    int splashes = 0;
    playBattle(
        scene,
        [&](const P006::Bullet& bullet) {
            if (!bullet.aimed) misses.insert(bullet.node.get());
            return bullet.aimed;
        },
        [&] {
            // A splash that lasts several frames is added once for each, so the total shows that
            // splashes happened, not how many.
            splashes += showing(scene, P006Files::kSplashes[0]) + showing(scene, P006Files::kSplashes[1]);
        });
    ASSERT_TRUE(scene->isGameOver()) << "won with only the aimed fruit burst";
    EXPECT_FALSE(misses.empty()) << "about one shot in ten misses";
    EXPECT_GT(splashes, 0);
    // Ship 7 starts with five hearts, so five at the end means that no miss took one.
    EXPECT_EQ(scene->getHearts(), 5);
}

TEST_F(P006Test, AFruitCanBeTappedUntilTheLastTwentiethOfASecondOfItsFlight) {
    // Elapsed flight times at the tap, and whether the tap bursts the fruit.
    struct Case {
        float elapsed;
        bool bursts;
    };
    // 2.834 and 2.866 stand on either side of 2.85 s, which pins the limit between them.
    for (Case c :
         {Case{1.0f, true}, Case{2.8f, true}, Case{2.834f, true}, Case{2.866f, false}, Case{2.88f, false}}) {
        SCOPED_TRACE(c.elapsed);
        P006* scene = showPirates(7);
        closeStory(scene);
        ASSERT_TRUE(stepUntil([&] { return !scene->getBullets().empty(); }, 1));
        // The reference keeps the fruit alive once burst: its centre is still needed to lift the
        // finger, and its address cannot pass to a new fruit.
        eng::RefPtr<TQSprite> fruit = scene->getBullets().front().node;
        auto elapsed = [&] {
            for (const P006::Bullet& bullet : scene->getBullets())
                if (bullet.node.get() == fruit.get()) return bullet.elapsed;
            // A fruit no longer in the list reads as -1, which the check below takes as burst.
            // That is why it comes one frame after the touch, before the fruit could leave the
            // list in another way.
            return -1.f;
        };
        // The 0.001 absorbs rounding in the case values: at 60 frames a second, 170 frames make
        // 2.8333 s, which reaches 2.833 but not 2.834.
        ASSERT_TRUE(stepUntil([&] { return elapsed() >= c.elapsed - 0.001f; }, 3));
        ASSERT_GT(scene->getShotsLeft(), 0) << "the firing step still ages the fruit";
        harness->host().touchBegan(0, Harness::worldCentre(*fruit));
        harness->step();
        harness->host().touchEnded(0, Harness::worldCentre(*fruit));
        EXPECT_EQ(elapsed() < 0, c.bursts);
        startAfresh();
    }
}

TEST_F(P006Test, ThePauseBetweenShotsShortensAsTheShotsRunOut) {
    struct Case {
        int shotsLeft;
        float pause;
    };
    // The cases take both sides of each border: the pause drops between 30 and 29, 20 and 19, and
    // 10 and 9 shots left.
    for (Case c : {Case{30, 0.8f}, Case{29, 0.7f}, Case{20, 0.7f}, Case{19, 0.6f}, Case{10, 0.6f},
                   Case{9, 0.5f}, Case{1, 0.5f}}) {
        EXPECT_FLOAT_EQ(P006::getNextFireTime(c.shotsLeft), c.pause) << c.shotsLeft;
    }
}

TEST_F(P006Test, TheStoryClosesOnceWhetherByTimeButtonOrBackKey) {
    // With the tutorial to come, a second close step would start the battle as well.
    enum class Close { Time, Button, BackKey };
    for (Close how : {Close::Time, Close::Button, Close::BackKey}) {
        SCOPED_TRACE(int(how));
        P006* scene = showPirates(1, 1, true);
        ASSERT_TRUE(stepUntil([&] { return scene->getStoryDialog() != nullptr; }, 2));
        EXPECT_FALSE(scene->getBackButton()->isEnabled());
        stepSeconds(1);
        EXPECT_EQ(scene->getTeachFruit(), nullptr) << "the cover holds the game until the story closes";
        if (how == Close::Button) closeStory(scene);
        if (how == Close::BackKey) harness->pressBack();
        if (how == Close::Time) stepSeconds(P006::kStoryCloseTime);
        EXPECT_EQ(scene->getStoryDialog(), nullptr);
        EXPECT_NE(scene->getTeachFruit(), nullptr) << "the tutorial starts";
        EXPECT_TRUE(scene->getBackButton()->isEnabled());
        // Runs past the moment the story's own timer would fire, so a timer left alive after the
        // button or back key would show itself as a second start.
        stepSeconds(P006::kStoryCloseTime + 1);
        // During the tutorial no shots are loaded, so a count above zero would mean that the
        // battle had started too.
        EXPECT_EQ(scene->getShotsLeft(), 0) << "no second start";
        EXPECT_EQ(requestedScene(), GameNumber::None) << "the back key only closed the story";
        startAfresh();
    }
}

TEST_F(P006Test, TheFirstPlayTeachesWithOneSlowFruitAndTheNextPlayDoesNot) {
    P006* scene = showPirates(1, 1, true);
    closeStory(scene);
    TQSprite* fruit = scene->getTeachFruit();
    ASSERT_NE(fruit, nullptr);
    EXPECT_FALSE(P006::s_firstPlayGame);
    stepSeconds(2.1);
    EXPECT_FLOAT_EQ(fruit->getScale(), 1);
    float middle = eng::Director::getInstance().getVisibleSize().height / 2;
    EXPECT_NEAR(Harness::worldCentre(*fruit).y, middle, 1);
    // The hand may show either of its two pictures at this moment, so their counts are added.
    EXPECT_EQ(showing(scene, P006Files::kHands[0]) + showing(scene, P006Files::kHands[1]), 1)
        << "a hand taps";
    stepSeconds(1);
    EXPECT_EQ(scene->getShotsLeft(), 0) << "the tutorial waits for the tap";

    harness->tap(Harness::worldCentre(*fruit));
    EXPECT_EQ(timesPlayed(kBurst), 1);
    EXPECT_EQ(showing(scene, P006Files::kHands[0]) + showing(scene, P006Files::kHands[1]), 0);
    stepSeconds(1.2);
    // One lower than the 21 expected right after the story, because a second shot may be fired
    // within the 1.2 s.
    EXPECT_GE(scene->getShotsLeft(), 20) << "the battle follows";
    startAfresh();

    // Passes on the flag just as the first play left it; a fixed false would hide a tutorial that
    // failed to clear it.
    scene = showPirates(1, 1, P006::s_firstPlayGame);
    closeStory(scene);
    EXPECT_EQ(scene->getTeachFruit(), nullptr);
    EXPECT_GE(scene->getShotsLeft(), 21);
}

TEST_F(P006Test, LeavingGivesTheShipItsPetBack) {
    P006* scene = showPirates(3, 4);
    ShipBase* ship = scene->getShip();
    TQSkeletonAnimation* backPet = scene->getBackPet();
    ASSERT_NE(backPet, nullptr);
    EXPECT_EQ(backPet->getParent(), ship);
    EXPECT_EQ(backPet->getLocalZOrder(), -1) << "behind the hull on ship type 3";
    // The ship's own pet is hidden while the scene's back pet stands in for it.
    EXPECT_FALSE(ship->m_petAni->isVisible());
    closeStory(scene);
    stepSeconds(1);
    harness->pressBack();
    ASSERT_TRUE(stepUntil([] { return requestedScene() != GameNumber::None; }, 1));
    stepSeconds(2);
    EXPECT_TRUE(ship->m_petAni->isVisible());
    // The back pet may be freed by now, so its address is compared and never followed.
    for (eng::Node* child : ship->getChildren())
        EXPECT_NE(child, static_cast<eng::Node*>(backPet));
}

TEST_F(P006Test, APetTagThatIsNoPetShowsTheFirstPetsPictures) {
    P006* scene = showPirates(1, 9);
    EXPECT_TRUE(harness->logged("pet tag 9 is not a pet"));
    ASSERT_NE(scene->getBackPet(), nullptr);
    closeStory(scene);
    playBattle(scene, noFruit);
    ASSERT_TRUE(scene->isLost());
    stepSeconds(P006::kSailOff + 0.1);
    // Tag 9 falls back to index 0, the same sad picture as for pet 1.
    EXPECT_EQ(showing(scene, P006Files::kPopups[0]), 1);
}

TEST_F(P006Test, TheRecordedWinningScriptWinsFromTheLaunchThroughTheTutorial) {
    // Also wins in the player: mivel --scene p006 --headless --frames 1800 --replay <this file>. A first
    // play, as in a fresh player: the story is closed, the tutorial fruit tapped, then the battle.
    P006::s_firstPlayGame = true;
    P006* scene = replayFromLaunch<P006>(GameNumber::P006, "p006_win.jsonl");
    ASSERT_NE(scene, nullptr);
    // Held, so a script that loses (the scene sails off and is replaced) fails the checks instead of reading
    // a freed scene.
    eng::RefPtr<P006> keep(scene);
    EXPECT_FALSE(P006::s_firstPlayGame) << "the tutorial was played";
    EXPECT_TRUE(stepUntil([&] { return scene->isGameOver(); }, 5));
    EXPECT_EQ(scene->getHearts(), 2);
    EXPECT_TRUE(stepUntil([&] { return requestedScene() == GameNumber::OceanScene; }, 10));
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
}

}  // namespace
