// Hearts and deliveries on the ocean: the heart a won game brings flies from the ship into the counter, every
// later heart of the same visit flies visibly too, a friend and goods are delivered to their houses through
// the ship, a house met again holds nothing of its last pass, the bubble at a house does not call every
// frame, the counter opens the decoration scene, a photo leaves out the counter and the bubble, and the ship
// keeps nothing of the ocean once it is left.
#include <gtest/gtest.h>

#include "framework/HXPopupMenu.h"
#include "framework/HXSnapshotLayer.h"
#include "kit/TQButton.h"
#include "kit/TQSkeletonAnimation.h"
#include "platform/engine/render/Label.h"
#include "platform/engine/render/ParticleSystem.h"
#include "ship/ShipMarks.h"
#include "tests/game/scenes/OceanFixture.h"

namespace {

bool hasParticles(eng::Node* node) {
    for (eng::Node* child : node->getChildren()) {
        if (dynamic_cast<eng::ParticleSystem*>(child)) return true;
    }
    return false;
}

class OceanHeartsTest : public OceanFixture {
protected:
    // Watches one heart flight to its end: true when the heart was seen away from the ship and the counter.
    bool watchFlight(OceanScene* scene, int heartsBefore) {
        TQSprite* heart = scene->getHeartSprite();
        bool seenFlying = false;
        double seconds = secondsUntil(
            [&] {
                eng::Vec2 at = heart->getPosition();
                bool between = at.distance(scene->getShip()->getPosition()) > 20 &&
                               at.distance(scene->getHeartCounter()->getPosition()) > 20;
                seenFlying |= heart->isVisible() && heart->getOpacity() == 255 && between;
                return hearts() == heartsBefore + 1;
            },
            8);
        return seconds > 0 && seenFlying;
    }
    TQSprite* boardFriend(int kind) {
        TQSprite* item = TQSprite::create("game/DecorateShip/item01.png");
        ShipBase* ship = ocean()->getShip();
        return ship->boardItem(item, true, kind, ship->getFreeGoodsBone()) ? item : nullptr;
    }
    TQSprite* boardGoods(int kind) {
        TQSprite* item = TQSprite::create("game/DecorateShip/item02.png");
        ShipBase* ship = ocean()->getShip();
        return ship->boardItem(item, false, kind, ship->getFreeGoodsBone()) ? item : nullptr;
    }
    // Sails the house to 80 degrees, waits out the hand, drags the item onto it and waits for the heart.
    void deliver(TQSprite* item, int houseTag) {
        OceanScene* scene = ocean();
        TQSprite* house = encounterAt(houseTag, 79.9f);
        ASSERT_NE(house, nullptr);
        auto* figure = dynamic_cast<TQSkeletonAnimation*>(house->getChildByTag(ShipMarks::kFigureTag));
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(int(figure->getUserTag()), int(intptr_t(item->getUserData())))
            << "the house wants the kind";
        press();
        EXPECT_FALSE(scene->isSailing()) << "the hand points at the house";
        EXPECT_TRUE(scene->getHandSprite()->isVisible());
        release();
        ASSERT_GT(secondsUntil([&] { return scene->getSceneJson()->isEnabled(); }, 3), 0);
        EXPECT_EQ(scene->getHandSprite()->getUserTag(), 1);
        int before = hearts();
        harness.drag(mivel::test::Harness::worldCentre(*item), mivel::test::Harness::worldCentre(*house),
                     0.3);
        harness.advance(0.6);
        EXPECT_EQ(item->getParent(), house);
        EXPECT_EQ(item->getTag(), ShipMarks::kDelivered);
        EXPECT_TRUE(watchFlight(scene, before)) << "the heart flies from the ship, seen";
    }
};

TEST_F(OceanHeartsTest, AWonGameBringsAHeartThatFliesIntoTheCounterWithASparkle) {
    GameManager::getInstance()->addLovingHeart(4);
    GameManager::getInstance()->m_heartPending = true;
    OceanScene* scene = open();
    EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
    EXPECT_FALSE(scene->getSceneJson()->isEnabled()) << "nothing is touched while the heart flies";
    ASSERT_TRUE(watchFlight(scene, 4));
    EXPECT_EQ(scene->getHeartNumber()->getString(), "5");
    EXPECT_TRUE(hasParticles(scene));
    EXPECT_TRUE(scene->getSceneJson()->isEnabled());
    EXPECT_EQ(played("sea_sfx_11"), 1);
    EXPECT_EQ(played("sea_sfx_12"), 1);
}

TEST_F(OceanHeartsTest, AFriendAndGoodsAreDeliveredToTheirHousesAndEveryHeartOfTheVisitFliesSeen) {
    GameManager::getInstance()->m_heartPending = true;
    OceanScene* scene = open();
    ASSERT_TRUE(watchFlight(scene, 0));
    TQSprite* rescued = boardFriend(5);
    TQSprite* goods = boardGoods(3);
    ASSERT_NE(rescued, nullptr);
    ASSERT_NE(goods, nullptr);
    deliver(rescued, ShipMarks::kFriendHouse);
    EXPECT_FALSE(GameManager::getInstance()->m_friendAboard);
    deliver(goods, ShipMarks::kGoodsHouse);
    EXPECT_FALSE(GameManager::getInstance()->m_goodsAboard);
    EXPECT_EQ(hearts(), 3);
    EXPECT_EQ(scene->getHeartNumber()->getString(), "3");
}

TEST_F(OceanHeartsTest, AHouseMetAgainHoldsNoDeliveriesOfTheLastPassAndCountsItsOwnFromNone) {
    // The house's count spreads the goods of one pass; carried into the next pass it would push the first
    // delivery away from the first spot and keep growing.
    OceanScene* scene = open();
    eng::RefPtr<TQSprite> first(boardGoods(3));
    ASSERT_NE(first.get(), nullptr);
    deliver(first.get(), ShipMarks::kGoodsHouse);
    TQSprite* house = scene->getCurrentTrigger();
    ASSERT_EQ(first->getParent(), house);
    EXPECT_EQ(int(intptr_t(house->getUserData())), 1);
    eng::Vec2 firstSpot = first->getPosition();

    TQSprite* second = boardGoods(3);
    ASSERT_NE(second, nullptr);
    deliver(second, ShipMarks::kGoodsHouse);
    ASSERT_EQ(scene->getCurrentTrigger(), house) << "the same house, met again";
    EXPECT_EQ(first->getParent(), nullptr) << "the last pass's goods are gone";
    EXPECT_EQ(int(intptr_t(house->getUserData())), 1) << "one delivery in this pass";
    EXPECT_EQ(second->getPosition(), firstSpot);
}

TEST_F(OceanHeartsTest, AHouseRaisesTheBubbleOnceAndOpensTheCargoOnlyUntilOneHundredDegrees) {
    OceanScene* scene = open();
    boardGoods(2);
    ShipBase* ship = scene->getShip();
    encounterAt(ShipMarks::kGoodsHouse, 79.9f);
    press();  // the hand first
    release();
    ASSERT_GT(secondsUntil([&] { return scene->getSceneJson()->isEnabled(); }, 3), 0);
    int calls = played("mind");
    EXPECT_GE(calls, 1);
    EXPECT_EQ(ship->getUserTag(), 1) << "cargo draggable";
    press();
    harness.step(20 * 8);  // past 100 degrees
    EXPECT_GE(scene->getTriggerAngle(), 100);
    EXPECT_EQ(played("mind"), calls) << "no call every frame past the house";
    EXPECT_EQ(scene->getBubble()->getUserTag(), 0) << "lowered";
    release();
}

TEST_F(OceanHeartsTest, TheCounterShowsAtMostTheLargestCountAndItsTapOpensTheDecoration) {
    GameManager::getInstance()->addLovingHeart(70000);
    OceanScene* scene = open();
    EXPECT_EQ(scene->getHeartNumber()->getString(), "65535");
    hold(60);
    harness.advance(0.51);
    harness.tap(mivel::test::Harness::worldCentre(*scene->getHeartCounter()));
    EXPECT_NEAR(secondsUntilRequested(GameNumber::DecorateShip, 2), 0.6, 0.05);
    EXPECT_FLOAT_EQ(GameManager::getInstance()->m_viewRotation1, scene->getView(0)->getRotation());
}

TEST_F(OceanHeartsTest, LeavingTheOceanLeavesTheShipWithoutItsHouseItsCallbackOrDraggableCargo) {
    OceanScene* scene = open();
    ShipBase* ship = scene->getShip();
    boardGoods(1);
    encounterAt(ShipMarks::kGoodsHouse, 85);
    EXPECT_EQ(ship->getTrigger(), scene->getCurrentTrigger());
    EXPECT_TRUE(bool(ship->m_callBack));
    eng::Director::getInstance().replaceScene(eng::Scene::create());
    harness.step(2);
    EXPECT_EQ(ship->getTrigger(), nullptr);
    EXPECT_FALSE(bool(ship->m_callBack));
    ASSERT_EQ(ship->m_boneSprites.size(), 1u);
    EXPECT_FALSE(TQBase::convertToTQBase(ship->m_boneSprites[0].get())->isMoveAble());
}

TEST_F(OceanHeartsTest, APhotoLeavesOutTheHeartCounterAndTheBubbleAndClosingItBringsTheCounterBack) {
    OceanScene* scene = open();
    boardGoods(2);
    encounterAt(ShipMarks::kGoodsHouse, 79.9f);
    press();
    release();
    TQSprite* bubble = scene->getBubble();
    ASSERT_GE(secondsUntil([&] { return bubble->getOpacity() > 0; }, 3), 0) << "the bubble is up";
    HXPopupMenu* menu = scene->getPopupMenu();
    ASSERT_NE(menu, nullptr);
    harness.tap(mivel::test::Harness::worldCentre(*menu->getButtonByTag(PBase::kTagMenuMain)));
    harness.advance(0.3);
    harness.tap(mivel::test::Harness::worldCentre(*menu->getButtonByTag(PBase::kTagMenuCamera)));
    HXSnapshotLayer* snapshot = scene->getSnapshotLayer();
    ASSERT_TRUE(snapshot->isVisible());
    EXPECT_FALSE(scene->getHeartCounter()->isVisible());
    EXPECT_EQ(bubble->getOpacity(), 0);
    EXPECT_EQ(bubble->getNumberOfRunningActions(), 0u) << "it does not come up during the photo";

    harness.advance(0.7);  // the flash, then the controls
    harness.tap(mivel::test::Harness::worldCentre(*snapshot->getCloseButton()));
    EXPECT_FALSE(snapshot->isVisible());
    EXPECT_TRUE(scene->getHeartCounter()->isVisible());
}

}  // namespace
