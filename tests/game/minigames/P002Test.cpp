// Loading goods, played through touches on virtual time: the goods dragged onto the ship and the horn blown,
// which goods the scene offers, the voice that names them, goods hanging off an overloaded ship, goods behind
// the hull of ship type 2, the shopkeeper's turns, leaving without the goods, and the kept touch script.
#include "minigames/P002/P002.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/GameManager.h"
#include "kit/TQButton.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "minigames/common/_DL.h"
#include "platform/engine/render/TextureCache.h"
#include "platform/engine/scene/Director.h"
#include "platform/host/TouchScript.h"
#include "ship/FreeBoneInfo.h"
#include "ship/ShipBase.h"
#include "ship/ShipMarks.h"
#include "tests/game/minigames/BoardingFixture.h"
#include "tests/support/HandleTaps.h"

namespace {

using mivel::test::Harness;
using mivel::test::requestedScene;

// Each test shows the scene for a chosen ship and pet, sometimes with friends or goods already
// aboard, and then drags the goods, blows the horn or just lets time pass. What is aboard and
// which pet plays decide the candidates, the candidates decide the goods drawn, and the goods
// decide the greeting, so the tests steer the draw by loading the ship first. That loading is done
// in the callback given to show. Results are read from the ship's list, from GameManager, from the
// sounds played and from the scene requested.
const TQSoundKey kTouched{"P002:sfx_01"};
const TQSoundKey kBoarded{"P002:sfx_02"};
const TQSoundKey kHelloBoy{"P002:voice01_boy"};
const TQSoundKey kHelloGirl{"P002:voice01_girl"};

class P002Test : public mivel::test::BoardingFixture {
protected:
    // One item to put aboard before the scene is built. A friend and goods of the same number rule
    // out the same kind.
    struct Aboard {
        bool isFriend;
        int kind;
    };
    // The pet matters as well as the ship, because the goods with the pet's own number are never
    // among the candidates.
    P002* showGoods(int shipTag, int petTag, bool fullShip = false) {
        P002* scene = show<P002>(shipTag, petTag, [&] {
            if (fullShip) fillShip(shipTag);
        });
        EXPECT_NE(scene, nullptr);
        return scene;
    }
};

TEST_F(P002Test, TheGoodsBoardTheShipAndTheHornLeadsBackToTheOcean) {
    P002* scene = showGoods(1, 1);
    ShipBase* ship = scene->getShip();
    FreeBoneInfo* place = ship->getFreeGoodsBone();
    ASSERT_NE(place, nullptr);
    TQSprite* goods = scene->getGoods();
    int number = scene->getGoodsNumber();
    // The number alone would not prove what the player sees, so the texture's cache key is
    // compared too. Only its end is checked, which leaves the directory in front of it free.
    std::string picture = eng::TextureCache::getInstance().getKeyForTexture(goods->getTexture());
    EXPECT_TRUE(picture.ends_with("game/OceanScene/goods/goods_" + std::to_string(number) + ".png"))
        << picture;

    dragItemTo(scene, shipCentre(scene));
    EXPECT_EQ(timesPlayed(kTouched), 1);
    EXPECT_FALSE(goods->isEnabled()) << "the goods jump on their own now";
    stepSeconds(P002::kBoardingJump + 0.1);

    ASSERT_TRUE(rides(scene, goods));
    EXPECT_EQ(goods->getTag(), ShipMarks::kResting);
    EXPECT_EQ(int(goods->getUserTag()), ShipMarks::kGoods);
    // The goods number is stored in the pointer value itself, as the friend's kind is in the
    // boarding test for a friend.
    EXPECT_EQ(int(intptr_t(goods->getUserData())), number);
    EXPECT_EQ(goods->getUserString(), place->boneName);
    // Boarding gives the goods a new anchor, unlike hanging off an overloaded ship, where the
    // anchor stays as it was.
    EXPECT_EQ(goods->getAnchorPoint(), eng::Vec2(0.5f, ShipMarks::kGoodsAnchorY));
    EXPECT_EQ(goods->getLocalZOrder(), 1) << "in front of the hull on ship type 1";
    EXPECT_EQ(place->used, 1);
    GameManager* game = GameManager::getInstance();
    // The number is kept in the game as well as on the sprite, so it is still known outside this
    // scene.
    EXPECT_EQ(game->m_goodsNumber, number);
    EXPECT_TRUE(game->m_goodsAboard);
    EXPECT_FALSE(game->m_friendAboard);
    EXPECT_EQ(timesPlayed(kBoarded), 1);
    expectTheHornLeadsToTheOcean(scene, mivel::test::find(P002::kHand));
}

TEST_F(P002Test, TheGoodsOfferedAreNeitherThePlayersKindNorAnythingAboard) {
    // Pet 2, a friend of kind 4 and goods 5 aboard leave 1, 3 and 6; with everything ruled out any goods
    // come.
    struct Case {
        int petTag;
        // An initializer_list only points at its elements. They live as long as the array of cases
        // because the cases are built in place with braces, and the loop below takes each case by
        // reference.
        std::initializer_list<Aboard> aboard;
        std::set<int> offered;
    };
    // In the second case nothing is aboard and only the pet's own 1 falls away. In the third the
    // pet rules out 1 and the load rules out 2 to 6, so no candidate is left.
    const Case cases[] = {
        {2, {{true, 4}, {false, 5}}, {1, 3, 6}},
        {1, {}, {2, 3, 4, 5, 6}},
        {1, {{false, 2}, {false, 3}, {true, 4}, {true, 5}, {false, 6}}, {}},
    };
    for (const Case& c : cases) {
        std::set<int> chosen;
        // A single draw cannot show that the goods vary, so the numbers of twelve rounds are
        // gathered in one set.
        for (int round = 0; round < 12; ++round) {
            SCOPED_TRACE(testing::Message() << "pet " << c.petTag << ", round " << round);
            // Each round starts on a later second of the clock, which seeds the draw.
            P002* scene = show<P002>(1, c.petTag, [&] {
                // A failed ASSERT leaves only the lambda, not the test, so the scene would still
                // be built after it.
                for (Aboard item : c.aboard)
                    ASSERT_TRUE(putAboard(1, item.isFriend, item.kind));
                harness->advance(round);
            });
            ASSERT_NE(scene, nullptr);
            // Copied into a set so that the comparison does not depend on the order of the
            // candidates.
            std::set<int> candidates(scene->getCandidates().begin(), scene->getCandidates().end());
            EXPECT_EQ(candidates, c.offered);
            int number = scene->getGoodsNumber();
            // With no candidates the draw falls back to the whole range, so the number is checked
            // only against 1 and the count of kinds.
            if (c.offered.empty()) {
                EXPECT_TRUE(number >= 1 && number <= P002::kGoodsKinds) << number;
            } else {
                EXPECT_TRUE(c.offered.count(number)) << number;
                EXPECT_TRUE(harness->logged("m_tmp   ---- num   " + std::to_string(number)));
            }
            chosen.insert(number);
            // The next round puts the same items aboard again and expects the same candidates, so
            // nothing may be carried over from this one.
            startAfresh();
        }
        EXPECT_GT(chosen.size(), 1u) << "the goods are drawn, not fixed";
    }
}

TEST_F(P002Test, TheGreetingFollowsTheGoodsShown) {
    // Goods 1 to 3 take the girl's clip, 4 to 6 the boy's; every other number is aboard or the pet's own.
    for (int goods = 1; goods <= P002::kGoodsKinds; ++goods) {
        SCOPED_TRACE(goods);
        // The pet must not be of the wanted number, or that number would be ruled out: pet 2
        // serves for goods 1, and pet 1 for the rest.
        int pet = goods == 1 ? 2 : 1;
        P002* scene = show<P002>(1, pet, [&] {
            for (int other = 1; other <= P002::kGoodsKinds; ++other) {
                // Everything but the wanted number is ruled out, which turns the random draw into
                // a fixed one. For goods 4 the pet takes 1, the ship takes 2, 3, 5 and 6, and only
                // 4 remains.
                if (other == goods || other == pet) continue;
                ASSERT_TRUE(putAboard(1, false, other));
            }
        });
        ASSERT_NE(scene, nullptr);
        // The greeting is worth checking only if the draw gave the wanted goods, so a wrong number
        // ends the test here.
        ASSERT_EQ(scene->getGoodsNumber(), goods);
        EXPECT_EQ(timesPlayed(kHelloGirl), goods <= 3 ? 1 : 0);
        EXPECT_EQ(timesPlayed(kHelloBoy), goods <= 3 ? 0 : 1);
        startAfresh();
    }
}

TEST_F(P002Test, GoodsHangOffTheOverloadedShipAndComeBack) {
    P002* scene = showGoods(2, 1, true);
    ShipBase* ship = scene->getShip();
    TQSprite* goods = scene->getGoods();
    eng::Vec2 stand = goods->getSavedPosition();
    eng::Vec2 anchor = goods->getAnchorPoint();
    size_t aboard = ship->m_boneSprites.size();

    dragItemTo(scene, shipCentre(scene));
    EXPECT_EQ(ship->m_mainSkeleton->getAnimationName(0), "aniOverload");
    ASSERT_TRUE(rides(scene, goods)) << "the goods hang on the ship";
    EXPECT_EQ(goods->getLocalZOrder(), -1) << "behind the hull on ship type 2";
    EXPECT_EQ(goods->getAnchorPoint(), anchor) << "goods keep their anchor";
    EXPECT_EQ(timesPlayed(kShipFullVoice), 1);
    EXPECT_FALSE(scene->getHorn()->isEnabled());
    // The hanging goods must follow the rocking ship on every frame, not just start in the right
    // place. The bone is read after the step, so it and the goods belong to the same frame.
    for (int frame = 0; frame < 20; ++frame) {
        harness->step();
        eng::Vec2 bone = ship->m_mainSkeleton->getBoneWorldPosition(_shipFull::kClingBone);
        // The bone's world position is converted for the goods and moved by 10 each way. The
        // comparison allows a hundredth for float rounding.
        eng::Vec2 expected = _DL::world_to_node(goods, bone, false) + eng::Vec2(10, 10);
        EXPECT_NEAR(goods->getPositionX(), expected.x, 0.01);
        EXPECT_NEAR(goods->getPositionY(), expected.y, 0.01);
    }

    ASSERT_TRUE(stepUntil([&] { return !rides(scene, goods); }, 3)) << "the overload ends";
    EXPECT_EQ(goods->getAnchorPoint(), anchor);
    EXPECT_EQ(ship->m_mainSkeleton->getAnimationName(0), "aniStandby");
    // The goods have left the ship at this point but are still on their way. The controls are
    // given back after the jump and the settling.
    stepSeconds(_shipFull::kJumpBack + _shipFull::kSettle + 0.1);
    EXPECT_FALSE(scene->isShipFullRunning());
    EXPECT_EQ(goods->getPosition(), stand);
    EXPECT_TRUE(goods->isEnabled());
    EXPECT_TRUE(goods->isMoveAble());
    EXPECT_TRUE(scene->getHorn()->isEnabled());
    EXPECT_TRUE(scene->getBackButton()->isEnabled());
    EXPECT_EQ(ship->m_boneSprites.size(), aboard) << "a full ship takes nothing";
}

TEST_F(P002Test, OnShipTypeTwoTheGoodsRideBehindTheHull) {
    P002* scene = showGoods(2, 3);
    dragItemTo(scene, shipCentre(scene));
    stepSeconds(P002::kBoardingJump + 0.1);
    ASSERT_TRUE(rides(scene, scene->getGoods()));
    // The first test expects 1 here for ship type 1, so the draw order depends on the type of
    // ship.
    EXPECT_EQ(scene->getGoods()->getLocalZOrder(), -1);
}

TEST_F(P002Test, ADropBesideTheShipSendsTheGoodsBack) {
    P002* scene = showGoods(1, 1);
    TQSprite* goods = scene->getGoods();
    eng::Vec2 stand = goods->getSavedPosition();
    // The drop point is up and to the left of the goods' own stand.
    dragItemTo(scene, Harness::worldCentre(*goods) + eng::Vec2(-150, 120));
    stepSeconds(P002::kBounce + 0.05);
    EXPECT_EQ(goods->getPosition(), stand);
    EXPECT_TRUE(goods->isMoveAble());
    EXPECT_TRUE(scene->getShip()->m_boneSprites.empty());
}

TEST_F(P002Test, TheShopkeeperTurnsEveryThreeSecondsEachWayAlike) {
    show<P002>();
    TQSkeletonAnimation* boss = mivel::test::find(P002::kBoss);
    ASSERT_NE(boss, nullptr);
    stepSeconds(P002::kBossTurn - 0.1);
    EXPECT_EQ(boss->getAnimationName(0), "") << "nothing before the first turn";
    std::map<std::string, int> seen;
    constexpr int kTurns = 90;
    for (int turn = 0; turn < kTurns; ++turn) {
        // The first wait goes from 0.1 seconds before the first turn to 0.05 after it. Whole
        // intervals then keep each look at the same 0.05 seconds past a turn, so each turn is
        // counted once.
        stepSeconds(turn == 0 ? 0.15 : P002::kBossTurn);
        seen[boss->getAnimationName(0)]++;
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const char* name : {"aniIdle", "aniIdle2", "aniSmile"}) {
        // An even share of 90 turns is 30 for each animation. Asking for more than 15 leaves room
        // for chance and still catches a draw that favours one of them.
        EXPECT_GT(seen[name], kTurns / 6) << name;
    }
}

TEST_F(P002Test, BlowingTheHornWithoutTheGoodsKeepsTheLastGoodsNumber) {
    // A number from an earlier visit is planted before the scene is built. Only boarding may
    // replace it, so it has to survive a horn blown with the goods still on their stand.
    P002* scene = show<P002>(1, 1, [] { GameManager::getInstance()->m_goodsNumber = 3; });
    blowHornAndWait(scene);
    EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
    EXPECT_EQ(GameManager::getInstance()->m_goodsNumber, 3);
    EXPECT_TRUE(scene->getShip()->m_boneSprites.empty());
    EXPECT_FALSE(GameManager::getInstance()->m_goodsAboard);
}

TEST_F(P002Test, TheKeptTouchScriptLoadsTheGoodsAndBlowsTheHorn) {
    // The script was written for `mivel --scene p002 --replay`, whose scene shows after the loading scene's
    // frames; here it is fed from the frame the scene stands on.
    eng::TouchScript script = eng::TouchScript::load(MIVEL_SOURCE_DIR "/tests/fixtures/touch/p002_win.jsonl");
    // An empty script would press nothing, and the failure would then look like one of the scene.
    ASSERT_FALSE(script.inputs().empty());
    P002* scene = show<P002>();
    constexpr uint64_t kSceneShown = 140;
    // The loop stops at the first scene request, so the goods are looked at while this scene is
    // still the one running.
    for (uint64_t frame = kSceneShown; frame < 400 && requestedScene() == GameNumber::None; ++frame) {
        // The inputs of a frame go in before its step, so that the step handles them.
        script.feed(harness->host(), frame);
        harness->step();
    }
    EXPECT_TRUE(rides(scene, scene->getGoods()));
    EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
}

}  // namespace
