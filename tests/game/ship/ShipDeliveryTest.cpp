// Taking friends and goods off the ship by dragging them onto a house, with real touches: which drops
// deliver, what is heard and when, what the house's figure does, and what the ship and the game state look
// like after.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/scene/Director.h"
#include "tests/game/ship/ShipFixture.h"

namespace {

using mivel::test::Harness;

// These four are file names, compared in order with the list playedFiles() returns, so a sound too
// many or in the wrong order fails as well.
constexpr const char* kNo = "voice00_A_ohno";        // "Sea:voice06_no"
constexpr const char* kSafe = "pet_safe";            // "P001:sfx_02"
constexpr const char* kThanksBoy = "voice19_boy";    // "P00x:voice02_boy"
constexpr const char* kThanksGirl = "voice19_girl";  // "P00x:voice02_girl"
// The centre of the house. At 300 by 200 points it covers x from 850 to 1150 and y from 300 to
// 500, so kFarAway lies outside in both directions.
const eng::Vec2 kHouseAt(1000, 400);
const eng::Vec2 kFarAway(1250, 720);

// Plain pointers into a tree that the scene holds; they are good only while that scene is there.
struct House {
    eng::Node* node = nullptr;
    TQSprite* figure = nullptr;          // child 1: its user tag is the kind the house wants
    TQSkeletonAnimation* pet = nullptr;  // child 2 of the figure
};

// Builds a house, a ship that knows it and cargo to drag. The order matters: the ship is placed
// and given its house, the cargo goes aboard, and only then does enableAllBoneSpriteEvent make it
// draggable.
class ShipDelivery : public ShipFixture {
protected:
    // The house is recognised by its own tag and by the user tag of its figure. The figure and the
    // pet are therefore added under the tags from ShipMarks, as a house without them would not say
    // what it wants.
    House addHouse(int houseTag, float wanted) {
        House house;
        house.node = eng::Node::create();
        house.node->setContentSize({300, 200});
        house.node->setAnchorPoint({0.5f, 0.5f});
        house.node->setPosition(kHouseAt);
        house.node->setTag(houseTag);
        house.figure = TQSprite::create(kItemPicture);
        house.figure->setUserTag(wanted);
        house.node->addChild(house.figure, 0, ShipMarks::kFigureTag);
        house.pet = TQSkeletonAnimation::createWithFile(ShipMarks::kPetFigures[1].path());
        house.figure->addChild(house.pet, 0, ShipMarks::kHouseFigurePet);
        harness.scene()->addChild(house.node);
        return house;
    }

    // A ship with its cargo draggable towards `house` (none for a drop while no house is near).
    ShipBase* readyShip(eng::Node* house) {
        // The callback only counts, which lets a test tell one delivery from none and from two.
        ShipBase* ship = placeShip(3);
        ship->setTrigger(house);
        ship->setCallBack([this] { ++callbacks; });
        return ship;
    }

    void dragTo(eng::Node* item, eng::Vec2 to) { harness.drag(Harness::worldCentre(*item), to, 0.3); }

    // A goods house wanting 4, and a ship beside it with goods 4 aboard, draggable.
    struct Setting {
        House house;
        ShipBase* ship;
        TQSprite* item;
    };
    Setting goodsBesideHouse() {
        House house = addHouse(13, 4);
        ShipBase* ship = readyShip(house.node);
        TQSprite* item = board(ship, false, 4);
        ship->enableAllBoneSpriteEvent(true);
        harness.step();
        return {house, ship, item};
    }

    static int clonesOn(ShipBase* ship) {
        return int(std::count_if(ship->getChildren().begin(), ship->getChildren().end(),
                                 [](eng::Node* child) { return child->getLocalZOrder() == 100; }));
    }

    int callbacks = 0;
};

// One drop and what it should lead to. `sounds` is the full list in order, and an empty list means
// that the drop has to be silent.
struct Drop {
    const char* name;
    bool isFriend;
    int kind;
    int houseTag;  // 0: no house is set
    int wanted;
    bool inside;
    // expected
    bool delivered;
    std::vector<std::string> sounds;
    bool sighs;
};
// House tag 13 takes goods and tag 2 takes friends. A drop delivers when the sort fits the house,
// the kind equals the one wanted and the finger lifts inside. A wrong item inside gets the refusal
// sound, and only a friend on a goods house makes the pet sigh. Outside, or with no house set,
// nothing is heard.
const Drop kDrops[] = {
    {"FriendOnAGoodsHouse", true, 2, 13, 2, true, false, {kNo}, true},
    {"GoodsOnAFriendHouse", false, 3, 2, 3, true, false, {kNo}, false},
    {"Goods3Where5IsWanted", false, 3, 13, 5, true, false, {kNo}, false},
    {"MatchingGoodsOutsideTheHouse", false, 5, 13, 5, false, false, {}, false},
    {"MatchingGoodsInside", false, 5, 13, 5, true, true, {kThanksBoy, kSafe}, false},
    {"MatchingFriendInside", true, 2, 2, 2, true, true, {kThanksGirl, kSafe}, false},
    {"AHouseThatWantsNobody", true, 2, 2, -1, true, false, {kNo}, false},
    {"NoHouseNear", false, 5, 0, 5, true, false, {}, false},
};

class ShipDrop : public ShipDelivery, public ::testing::WithParamInterface<Drop> {};

TEST_P(ShipDrop, DropsOnHouses) {
    const Drop& row = GetParam();
    // In the row without a house one still stands at the drop point, but the ship is not told of
    // it. This shows that the ship goes by its trigger and not by what is on the screen.
    House house = addHouse(row.houseTag ? row.houseTag : 13, float(row.wanted));
    ShipBase* ship = readyShip(row.houseTag ? house.node : nullptr);
    TQSprite* item = board(ship, row.isFriend, row.kind);
    // It is of the opposite sort, so after a delivery exactly one of the two aboard flags must
    // fall and the other must stay.
    TQSprite* other = board(ship, !row.isFriend, 1);  // so the ship is not emptied by a delivery
    ASSERT_TRUE(item && other);
    ship->enableAllBoneSpriteEvent(true);
    harness.step();
    // Taken before the drag, as the place a refused item has to return to.
    eng::Vec2 home = Harness::worldCentre(*item);
    // Drops whatever was heard while boarding, so the list holds the sounds of this drop alone.
    clearSounds();

    dragTo(item, row.inside ? kHouseAt : kFarAway);
    // Checked before time is advanced, since the sigh starts with the drop and not after the
    // item's way back.
    EXPECT_EQ(house.pet->getAnimationName(0), row.sighs ? "aniSigh" : "");
    // Long enough for the pause, the move and the sounds after it.
    harness.advance(1.0);

    EXPECT_EQ(playedFiles(), row.sounds);
    EXPECT_EQ(callbacks, row.delivered ? 1 : 0);
    EXPECT_EQ(clonesOn(ship), 0);
    EXPECT_TRUE(item->isVisible());
    if (row.delivered) {
        EXPECT_EQ(item->getParent(), house.node);
        EXPECT_EQ(item->getTag(), ShipMarks::kDelivered);
        EXPECT_EQ(item->getLocalZOrder(), 10);
        EXPECT_EQ(item->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
        // A third of the house's height of 200, whatever the height of the drop.
        EXPECT_EQ(item->getPosition().y, 200.0f / 3);
        // The house keeps the number of its deliveries in its user data.
        EXPECT_EQ(userDataOf(house.node), 1);
        EXPECT_EQ(ship->m_boneSprites.size(), 1u);
        EXPECT_FALSE(item->isEnabled());
        EXPECT_EQ(row.isFriend ? ship->isHaveMan() : ship->isHaveGoods(), false);
        GameManager* game = GameManager::getInstance();
        EXPECT_FALSE(row.isFriend ? game->m_friendAboard : game->m_goodsAboard);
        EXPECT_TRUE(row.isFriend ? game->m_goodsAboard : game->m_friendAboard);
        if (!row.isFriend) {
            EXPECT_EQ(house.pet->getAnimationName(0), "aniHappy");
        }
    } else {
        EXPECT_EQ(item->getParent(), ship->m_mainSkeleton);
        EXPECT_EQ(item->getTag(), ShipMarks::kResting);
        EXPECT_TRUE(item->isEnabled() && item->isMoveAble());
        EXPECT_EQ(ship->m_boneSprites.size(), 2u);
        eng::Vec2 back = Harness::worldCentre(*item);
        EXPECT_NEAR(back.x, home.x, 8);  // the hull rocks a few points meanwhile
        EXPECT_NEAR(back.y, home.y, 8);
    }
    if (row.sighs) {
        // With the second already advanced this makes 3.1 s, just past the end of the sigh.
        harness.advance(2.1);
        EXPECT_EQ(house.pet->getAnimationName(0), "aniIdle") << "the sigh lasts 3 s";
    }
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Drops, ShipDrop, ::testing::ValuesIn(kDrops),
                         [](const auto& info) { return std::string(info.param.name); });

class ShipBounce : public ShipDelivery, public ::testing::WithParamInterface<bool> {};

TEST_P(ShipBounce, ABounceSoundsBeforeItsMoveAndAGoBackAfterIt) {
    const bool bounce = GetParam();
    House house = addHouse(13, 5);
    ShipBase* ship = readyShip(house.node);
    // A friend on a goods house bounces; goods of kind 3 where 5 is wanted go back. Both are
    // refused with the same sound and differ in when it comes.
    TQSprite* item = bounce ? board(ship, true, 1) : board(ship, false, 3);
    ship->enableAllBoneSpriteEvent(true);
    harness.step();
    clearSounds();
    dragTo(item, kHouseAt);
    harness.advance(0.2);  // past the 0.1 s pause, inside the 0.3 s move
    // The bounce has been heard by now, while the go-back is still silent until its move ends.
    EXPECT_EQ(playedFiles().size(), bounce ? 1u : 0u);
    EXPECT_EQ(item->getTag(), ShipMarks::kDragged) << "not yet restored";
    // Half a second in all, past the 0.4 s of pause and move, so both kinds have sounded once and
    // are at rest.
    harness.advance(0.3);
    EXPECT_EQ(playedFiles(), std::vector<std::string>{kNo});
    EXPECT_EQ(item->getTag(), ShipMarks::kResting);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ShipBounce, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Bounce" : "GoBack"); });

TEST_F(ShipDelivery, ThreeDeliveriesScatterInTheHouseAndTheLastEmptiesTheShip) {
    House house = addHouse(13, 4);
    ShipBase* ship = readyShip(house.node);
    std::vector<TQSprite*> items;
    for (int i = 0; i < 3; ++i)
        items.push_back(board(ship, false, 4));
    ship->enableAllBoneSpriteEvent(true);
    harness.step();
    // 48 * 0.5 - 1 = 23. Each earlier delivery allows one such step to the right of the first spot
    // at 75, so the first item lands exactly at 75 and the third between 75 and 121.
    const float spread = 48 * 0.5f - 1;  // the largest random step for a 48-point picture
    for (int count = 0; count < 3; ++count) {
        SCOPED_TRACE(count);
        dragTo(items[size_t(count)], kHouseAt);
        harness.advance(1.0);
        ASSERT_EQ(items[size_t(count)]->getParent(), house.node);
        float x = items[size_t(count)]->getPosition().x;
        EXPECT_GE(x, 300 * 0.25f);
        EXPECT_LE(x, 300 * 0.25f + spread * float(count));
        EXPECT_EQ(userDataOf(house.node), count + 1);
    }
    EXPECT_EQ(callbacks, 3);
    EXPECT_TRUE(ship->m_boneSprites.empty());
    EXPECT_FALSE(GameManager::getInstance()->m_goodsAboard || GameManager::getInstance()->m_friendAboard);
    // A delivery has to give its place on the ship back, or the ship would fill up with places
    // that hold nothing.
    EXPECT_EQ(ship->getFreeBoneSize(), ship->getAllBoneSize());
    for (const auto& place : ship->m_allBones)
        EXPECT_EQ(place->used, 0);
    ASSERT_NE(ship->getFreeGoodsBone(), nullptr);
    // With all places free the search starts at the first cargo place again.
    EXPECT_EQ(ship->getFreeGoodsBone()->boneName, "cargo01");
}

TEST_F(ShipDelivery, AnItemNarrowerThanTwoPointsLandsAtTheFirstSpot) {
    auto [house, ship, item] = goodsBesideHouse();
    // The number is stored in the pointer itself and nothing is pointed to. With a count of 2 an
    // ordinary item would be moved by random steps.
    house.node->setUserData(reinterpret_cast<void*>(intptr_t(2)));  // two already delivered
    ASSERT_NE(board(ship, false, 1), nullptr);                      // so the ship is not emptied
    // At a width of 1 the largest step is 1 * 0.5 - 1, which is below zero. No random step can be
    // drawn from that, so the item stays at a quarter of the house's width.
    item->setTextureRect({0, 0, 1, 48});
    dragTo(item, kHouseAt);
    harness.advance(1.0);
    ASSERT_EQ(item->getParent(), house.node);
    EXPECT_EQ(item->getPosition().x, 300 * 0.25f);
}

TEST_F(ShipDelivery, LeavingTheOceanForgetsTheHouseAndPutsAHeldItemBack) {
    auto [house, ship, item] = goodsBesideHouse();
    holdAndMove(item, {80, 40});
    ASSERT_EQ(item->getTag(), ShipMarks::kDragged);
    ship->detachFromScene();
    EXPECT_EQ(ship->getTrigger(), nullptr);
    EXPECT_FALSE(ship->m_callBack);
    EXPECT_EQ(item->getTag(), ShipMarks::kResting);
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(clonesOn(ship), 0);
    EXPECT_FALSE(item->isMoveAble()) << "cargo is not draggable away from a house";
    // The touch that began the drag ends over the house only now. It must not deliver anything,
    // because the drag is already over.
    harness.host().touchEnded(0, kHouseAt);
    harness.advance(1.0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(item->getParent(), ship->m_mainSkeleton);
}

TEST_F(ShipDelivery, ASceneLeftInTheMiddleOfAJumpPutsTheItemBackOnItsPlace) {
    auto [house, ship, item] = goodsBesideHouse();
    dragTo(item, kHouseAt);
    // Past the 0.1 s pause and before the end of the move, so the item is neither aboard at rest
    // nor delivered.
    harness.advance(0.2);  // in the air
    ASSERT_EQ(item->getTag(), ShipMarks::kDragged);
    eng::Director::getInstance().replaceScene(eng::Scene::create());
    // The change of scene takes effect in the frames after the call. The house goes with the old
    // scene and is not used from here on, while the ship lives on without a parent.
    harness.step(2);
    EXPECT_EQ(ship->getParent(), nullptr);
    EXPECT_EQ(item->getParent(), ship->m_mainSkeleton);
    EXPECT_EQ(item->getTag(), ShipMarks::kResting);
    // The jump is cut off half-way, so the item must be set back to its saved position and not
    // stay where the move had taken it.
    EXPECT_EQ(item->getPosition(), item->getSavedPosition());
    EXPECT_TRUE(item->isVisible());
    EXPECT_EQ(clonesOn(ship), 0);
    EXPECT_EQ(callbacks, 0);
    // The item still counts as cargo: an interrupted delivery neither removes it from the ship nor
    // calls the callback.
    EXPECT_EQ(ship->m_boneSprites.size(), 1u);
}

}  // namespace
