// The eight ship types as the manager hands them out: layers, places, the pet on deck, and the tags it
// refuses.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/PBase.h"
#include "platform/engine/data/FileUtils.h"
#include "ship/ShipTypes.h"
#include "tests/game/ship/ShipFixture.h"
#include "tests/support/TempDir.h"

namespace {

using ShipModel = ShipFixture;

// Asks the manager for ships by tag and checks what the model holds: layers, cargo places, item
// marks, the pet and the fallbacks for bad tags or files. A ship takes its pet from the saved pet
// tag when it is first made, so tests that care about the pet set that tag before asking for the
// ship. Places come from the cargo bones found in the hull skeleton, and boarding uses them up in
// order. Two tests swap the hull of a finished ship by removing the main layer and running
// initSkeletonAnimation again with other files.
TEST_F(ShipModel, EveryTypeHasItsLayersPlacesAndPet) {
    struct Row {
        int tag;
        float k;
        int petZ;
    };
    // The divisor k sets where the layers stand across the ship: a content width of 280 with k 2.8
    // puts them at x = 100. A petZ of -1 draws the pet behind the hull, which is at 0, and 1 draws
    // it in front.
    const Row rows[] = {{1, 2.2f, 1}, {2, 2.8f, -1}, {3, 2, -1}, {4, 2, 1},
                        {5, 2, 1},    {6, 2, 1},     {7, 2, 1},  {8, 2, 1}};
    PBase::setPetTag(4);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.tag);
        ShipBase* ship = placeShip(row.tag);
        ASSERT_TRUE(ship->m_mainSkeleton && ship->m_ornamentSkeleton && ship->m_topSkeleton);
        char name[64];
        // The tag is padded to two digits, so tag 3 asks for chuan03.json here and chuan03-2.atlas
        // for the top layer.
        std::snprintf(name, sizeof name, "game/skeleton/chuan/chuan/chuan%02d.json", row.tag);
        EXPECT_EQ(ship->m_mainSkeleton->getSkeletonDataFile(), name);
        std::snprintf(name, sizeof name, "game/skeleton/chuan/chuan/chuan%02d-2.atlas", row.tag);
        EXPECT_EQ(ship->m_topSkeleton->getAtlasFile(), name);
        eng::Vec2 place(ship->getContentSize().width / row.k, 0);
        for (TQSkeletonAnimation* layer :
             {ship->m_mainSkeleton, ship->m_ornamentSkeleton, ship->m_topSkeleton})
            EXPECT_EQ(layer->getPosition(), place);
        EXPECT_EQ(ship->m_mainSkeleton->getLocalZOrder(), 0);
        EXPECT_EQ(ship->m_ornamentSkeleton->getLocalZOrder(), 5);
        EXPECT_EQ(ship->m_topSkeleton->getLocalZOrder(), 6);
        EXPECT_EQ(ship->m_mainSkeleton->getAnimationName(0), "aniIdle");
        EXPECT_EQ(ship->m_topSkeleton->getAnimationName(0), "aniBeida");
        EXPECT_EQ(ship->getAllBoneSize(), 5);
        EXPECT_EQ(ship->getFreeBoneSize(), 5);
        ASSERT_NE(ship->getPetAni(), nullptr);
        EXPECT_EQ(ship->getChildByTag(ShipMarks::kPetTag), ship->getPetAni());
        EXPECT_EQ(ship->getPetAni()->getSkeletonDataFile(), "game/skeleton/pet/tortoise/tortoise.json");
        EXPECT_EQ(ship->getPetAni()->getLocalZOrder(), row.petZ);
        EXPECT_TRUE(ship->isUpdateSlotBoxEnabled());
        // The ship leaves the scene before the next row so that ships do not pile up there; the
        // singleton itself stays with the manager.
        ship->removeFromParentAndCleanup(false);
    }
}

TEST_F(ShipModel, TheNamesHandOutTheSingletonOfTheirTag) {
    EXPECT_EQ(Ship_1::getInstance(), ShipManager::instanceShip(1));
    EXPECT_EQ(Ship_8::getInstance(), ShipManager::instanceShip(8));
    EXPECT_NE(Ship_1::getInstance(), Ship_8::getInstance());
    EXPECT_EQ(Ship_8::getInstance()->getShipTag(), 8);
}

TEST_F(ShipModel, AnUnknownTagIsLoggedAndShipOneSails) {
    // 0 and 9 lie just outside the tags 1 to 8, one on each side, and each goes through a
    // different entry point of the manager.
    EXPECT_EQ(ShipManager::instanceShip(0), Ship_1::getInstance());
    EXPECT_EQ(ShipManager::selectInstanceShip(9), Ship_1::getInstance());
    EXPECT_TRUE(harness.logged("ship 9 asked for; ship 1 sails instead", "TQUtils"));
}

TEST_F(ShipModel, TheSelectionSceneMakesThePetAgainFromTheSavedPet) {
    PBase::setPetTag(2);
    ShipBase* ship = ShipManager::instanceShip(3);
    EXPECT_EQ(ship->getPetAni()->getSkeletonDataFile(), "game/skeleton/pet/cat/cat.json");
    PBase::setPetTag(6);
    EXPECT_EQ(ShipManager::instanceShip(3)->getPetAni()->getSkeletonDataFile(),
              "game/skeleton/pet/cat/cat.json")
        << "a plain scene shows the pet it already has";
    // Selecting changes the pet on the same ship object, so the pointer taken earlier shows the
    // new one.
    ShipManager::selectInstanceShip(3);
    EXPECT_EQ(ship->getPetAni()->getSkeletonDataFile(), "game/skeleton/pet/monkey/monkey.json");
    // Counting by tag shows that the old pet was taken off and not left beside the new one.
    int pets = 0;
    for (eng::Node* child : ship->getChildren())
        pets += child->getTag() == ShipMarks::kPetTag;
    EXPECT_EQ(pets, 1);
}

TEST_F(ShipModel, ASavedPetOutsideTheTableIsLoggedAndTheDogStandsIn) {
    // Set before the ship is first asked for, because that is when the pet is looked up.
    PBase::setPetTag(42);
    ShipBase* ship = ShipManager::instanceShip(5);
    ASSERT_NE(ship->getPetAni(), nullptr);
    EXPECT_EQ(ship->getPetAni()->getSkeletonDataFile(), "game/skeleton/pet/dog/dog.json");
    EXPECT_TRUE(harness.logged("saved pet 42 is not a pet; the dog stands in"));
}

// The pack's hull of ship 4 without the bone "cargo03", in a folder of its own.
class HullWithoutCargo03 {
public:
    // Cuts one bone out of the JSON text without parsing it. From the name it goes back to the
    // opening brace and forward to the closing one, then on to the comma behind it. This relies on
    // the bone's entry having no braces inside and another entry after it.
    HullWithoutCargo03() {
        std::string base =
            eng::FileUtils::getInstance().fullPathForFilename("game/skeleton/chuan/chuan/chuan04.json");
        std::filesystem::path folder = std::filesystem::path(base).parent_path();
        std::string json = eng::FileUtils::getInstance().getStringFromFile(base).value_or("");
        size_t at = json.find("\"name\": \"cargo03\"");
        size_t open = json.rfind('{', at), close = json.find('}', at);
        size_t comma = json.find(',', close);
        // The comma goes too, so the list stays valid: with the brace at 100 and the comma at 160,
        // 61 characters are erased.
        json.erase(open, comma + 1 - open);
        dir_.write("chuan04.json", json);
        // The atlas and its picture are copied next to the cut JSON, so the folder holds a
        // complete skeleton.
        std::filesystem::copy_file(folder / "chuan04.atlas",
                                   std::filesystem::path(dir_.path()) / "chuan04.atlas");
        std::filesystem::copy_file(folder / "chuan04.png",
                                   std::filesystem::path(dir_.path()) / "chuan04.png");
    }
    std::string json() const { return dir_.path() + "/chuan04.json"; }
    std::string atlas() const { return dir_.path() + "/chuan04.atlas"; }

private:
    // The paths given out point into this folder, so the object has to live as long as they are in
    // use.
    eng::testing::TempDir dir_;
};

TEST_F(ShipModel, AHullWithoutOneCargoBoneHasOnePlaceLessAndFillsUp) {
    HullWithoutCargo03 hull;
    ShipBase* ship = ShipManager::instanceShip(4);
    // The hull made with the ship is removed first; initSkeletonAnimation then fills
    // m_mainSkeleton and the places from the cut file.
    ship->m_mainSkeleton->removeFromParentAndCleanup(true);
    ship->initSkeletonAnimation(hull.json(), hull.atlas());
    ASSERT_NE(ship->m_mainSkeleton, nullptr);
    // Makes sure the cut worked before the number of places is blamed on it.
    ASSERT_EQ(ship->m_mainSkeleton->findBone("cargo03"), nullptr);
    EXPECT_EQ(ship->getAllBoneSize(), 4);
    std::vector<std::string> places;
    for (int i = 0; i < 4; ++i) {
        FreeBoneInfo* place = ship->getFreeGoodsBone();
        ASSERT_NE(place, nullptr);
        // The name is noted before boarding. Asking for a place does not take it, so board asks
        // again and gets the same one.
        places.push_back(place->boneName);
        ASSERT_NE(board(ship, false, i + 1), nullptr);
    }
    EXPECT_EQ(places, (std::vector<std::string>{"cargo01", "cargo02", "cargo04", "cargo05"}));
    EXPECT_EQ(ship->getFreeGoodsBone(), nullptr);
    EXPECT_EQ(ship->m_freeGoodsBone, nullptr);
    // With no place free, board passes null on as the place, and boardItem has to refuse it.
    EXPECT_EQ(board(ship, true, 1), nullptr) << "a full ship takes nobody";
}

TEST_F(ShipModel, ItemsCarryTheMarksTheOtherScenesTest) {
    ShipBase* ship = placeShip(2);
    TQSprite* friendItem = board(ship, true, 3);
    TQSprite* goods = board(ship, false, 6);
    ASSERT_TRUE(friendItem && goods);
    EXPECT_EQ(friendItem->getUserTag(), ShipMarks::kFriend);
    EXPECT_EQ(goods->getUserTag(), ShipMarks::kGoods);
    // The kind is stored as a number in the user data pointer itself, so it must never be followed
    // as an address.
    EXPECT_EQ(userDataOf(friendItem), 3);
    EXPECT_EQ(userDataOf(goods), 6);
    // The user string names the cargo bone the item stands on: first aboard gets the first place,
    // second the second.
    EXPECT_EQ(friendItem->getUserString(), "cargo01");
    EXPECT_EQ(goods->getUserString(), "cargo02");
    EXPECT_EQ(friendItem->getTag(), ShipMarks::kResting);
    EXPECT_EQ(friendItem->getAnchorPoint(), eng::Vec2(0.5f, 0.15f));
    EXPECT_EQ(goods->getAnchorPoint(), eng::Vec2(0.5f, 0.2f));
    EXPECT_EQ(friendItem->getParent(), ship->m_mainSkeleton);
    EXPECT_EQ(friendItem->getLocalZOrder(), -1) << "ship type 2 carries its items behind the hull";
    EXPECT_TRUE(ship->isHaveMan() && ship->isHaveGoods());
    EXPECT_TRUE(GameManager::getInstance()->m_friendAboard && GameManager::getInstance()->m_goodsAboard);
}

TEST_F(ShipModel, ReplacedPlaceRecordsAreFreedAndHeldOnesKept) {
    ShipBase* ship = placeShip(5);
    // This extra reference keeps the old record readable after the ship drops it.
    eng::RefPtr<FreeBoneInfo> held(ship->m_allBones.front().get());
    // The second record is counted because the first already has the extra reference from the line
    // above and would give 3. The bare pointer keeps nothing alive, so it is not used after the
    // lists are renewed.
    FreeBoneInfo* raw = ship->m_allBones[1].get();
    EXPECT_EQ(raw->getReferenceCount(), 2) << "one reference for each list";
    TQSprite* item = board(ship, false, 1);
    ship->clearFreeBone(item);  // the ship is empty again: both lists get fresh records
    EXPECT_NE(ship->m_allBones.front().get(), held.get());
    EXPECT_EQ(held->getReferenceCount(), 1) << "only the holder keeps the old record";
    EXPECT_EQ(held->used, 0);
}

TEST_F(ShipModel, AShipWhoseHullCannotBeReadSailsEmptyAndSaysSo) {
    ShipBase* ship = placeShip(8);
    // The pet goes before the hull it stands on, and then the hull, so nothing of the first load
    // is left when the second one fails.
    ship->removePetSK();
    ship->m_mainSkeleton->removeFromParentAndCleanup(true);
    ship->initSkeletonAnimation("game/skeleton/chuan/chuan/gone.json",
                                "game/skeleton/chuan/chuan/gone.atlas");
    EXPECT_TRUE(harness.logged("ship 8: no skeleton game/skeleton/chuan/chuan/gone.json", "TQUtils"));
    // The pointer must be null and not still aim at the removed layer, since later calls test it
    // to know whether there is a hull.
    EXPECT_EQ(ship->m_mainSkeleton, nullptr);
    EXPECT_EQ(ship->getAllBoneSize(), 0);
    EXPECT_EQ(ship->getFreeGoodsBone(), nullptr);
    EXPECT_EQ(board(ship, true, 1), nullptr);
    // With no hull to stand on, asking for a pet leaves none.
    ship->addPetSK();
    EXPECT_EQ(ship->getPetAni(), nullptr);
    ship->playAniTong("aniMobile", true, 0);
    harness.advance(1);  // the hull pass and the ornament pass go on without it
    EXPECT_TRUE(ship->isRunning());
}

}  // namespace
