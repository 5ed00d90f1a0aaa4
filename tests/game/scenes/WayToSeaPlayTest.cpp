// A voyage's start played through with touches on virtual time: from the welcome scene's start button to the
// pet carousel, the third pet chosen by swipes, ship 5 chosen by arrows, two decorations dragged onto the
// ship and one thrown off it, and the horn that asks for the ocean; the same played from a recorded script.
#include <gtest/gtest.h>

#include <string>

#include "app/PBase.h"
#include "app/Welcome.h"
#include "kit/TQButton.h"
#include "kit/TQScrollItem.h"
#include "kit/TQScrollLayer.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "platform/engine/data/UserDefaults.h"
#include "scenes/DecorateShip.h"
#include "scenes/Scroll3D.h"
#include "scenes/ScrollingBackground.h"
#include "scenes/Select.h"
#include "scenes/SelectShip.h"
#include "ship/Orn.h"
#include "tests/game/scenes/WayToSeaFixture.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/ScriptReplay.h"

namespace {

using mivel::test::Harness;

int savedInt(const char* key, int fallback = -100) {
    return eng::UserDefaults::getInstance().getIntegerForKey(key, fallback);
}

std::vector<Orn*> ornamentsOf(ShipBase* ship) {
    std::vector<Orn*> found;
    for (eng::Node* child : ship->m_ornamentSkeleton->getChildren()) {
        if (auto* orn = dynamic_cast<Orn*>(child)) found.push_back(orn);
    }
    return found;
}

class WayToSea : public WayToSeaFixture {
protected:
    // Waits until the carousel rests with the pet of `index` in front, grown and touchable.
    bool petInFront(Select* select, int index) {
        return waitFor(
            [&] {
                Scroll3D* ring = select->getScroll();
                TQSprite* front = ring->getItem(index);
                return ring->isStarted() && !ring->isMoving() && ring->getFrontIndex() == index &&
                       front->isEnabled() && front->isClickAble();
            },
            3);
    }
    // A horizontal swipe across the lower half of the screen, to the left or to the right.
    void swipe(bool left) {
        float from = left ? 900 : 450, to = left ? 450 : 900;
        harness->drag({from, 200}, {to, 200}, 0.25);
    }
    // Drags a decoration up out of the list and on to `to`.
    void dragOut(eng::Node* item, eng::Vec2 to) {
        eng::Vec2 start = Harness::worldCentre(*item);
        harness->drag({start, start + eng::Vec2{0, 60}, to}, 0.6);
    }
};

TEST_F(WayToSea, FromTheStartButtonToTheHornWithEveryChoiceSaved) {
    ASSERT_NE(launchInto<Welcome>(GameNumber::Welcome), nullptr);
    ASSERT_TRUE(waitFor([] { return mivel::test::find(Welcome::kStartButton)->isVisible(); }, 5));
    ASSERT_TRUE(mivel::test::tap(*harness, Welcome::kStartButton));

    // The carousel opens with the dog in front; two swipes to the left bring the palm.
    Select* select = showing<Select>();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(petInFront(select, 0));
    swipe(true);
    ASSERT_TRUE(petInFront(select, 1));
    stepSeconds(0.5);
    swipe(true);
    ASSERT_TRUE(petInFront(select, 2));
    EXPECT_TRUE(harness->tap(select->getStands()[2]));
    EXPECT_EQ(PBase::getPetTag(), 3);
    EXPECT_EQ(mivel::test::requestedScene(), GameNumber::None)
        << "the chosen pet bounces before the scene changes";

    // The ring spins to ship 1; four steps to the right bring ship 5, which a tap confirms.
    SelectShip* selectShip = showing<SelectShip>();
    ASSERT_NE(selectShip, nullptr);
    ASSERT_TRUE(waitFor([&] { return selectShip->isSelectionOpen(); }, 10));
    EXPECT_EQ(selectShip->litDot(), 1);
    for (int ship = 2; ship <= 5; ++ship) {
        EXPECT_TRUE(harness->tap(selectShip->getArrow(SelectShip::kTagRight)));
        ASSERT_TRUE(waitFor([&] { return !selectShip->getScroller()->isScrolling(); }, 2)) << ship;
        EXPECT_EQ(selectShip->litDot(), ship);
    }
    eng::Node* shown = selectShip->getScroller()->getCurrent();
    ASSERT_EQ(shown->getTag(), 5);
    EXPECT_TRUE(harness->tap(shown));
    EXPECT_EQ(savedInt("ShipTag"), 5);

    // Two decorations onto the ship, then one of the two ornaments off it again.
    DecorateShip* decorate = showing<DecorateShip>();
    ASSERT_NE(decorate, nullptr);
    stepSeconds(0.6);
    ShipBase* ship = decorate->getShip();
    ASSERT_EQ(ship->getShipTag(), 5);
    eng::Vec2 deck = Harness::worldCentre(*ship);
    TQScrollLayer* list = decorate->getList();
    dragOut(list->getItem(0)->getContentNode(), deck);
    stepSeconds(0.5);
    ASSERT_EQ(ornamentsOf(ship).size(), 1u);
    dragOut(list->getItem(3)->getContentNode(), deck + eng::Vec2{60, 10});
    stepSeconds(0.5);
    std::vector<Orn*> placed = ornamentsOf(ship);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0]->getSpriteFileName(), "game/DecorateShip/item01.png");
    EXPECT_EQ(placed[1]->getSpriteFileName(), "game/DecorateShip/item04.png");
    // Each ornament is saved under its own identifier, the file its plain picture.
    std::string first = ShipBase::ornKey(placed[0]->getTag(), "ship_5");
    std::string second = ShipBase::ornKey(placed[1]->getTag(), "ship_5");
    ASSERT_NE(first, second);
    EXPECT_EQ(savedInt(first.c_str()), placed[0]->getTag());
    EXPECT_EQ(eng::UserDefaults::getInstance().getStringForKey((second + "fileName").c_str(), ""),
              "game/DecorateShip/item04.png");

    harness->drag(Harness::worldCentre(*placed[0]), {200, 420}, 0.5);
    stepSeconds(0.6);
    ASSERT_EQ(ornamentsOf(ship).size(), 1u);
    EXPECT_EQ(savedInt(first.c_str()), -1) << "the thrown-away ornament's record is erased";
    EXPECT_EQ(eng::UserDefaults::getInstance().getStringForKey((second + "fileName").c_str(), ""),
              "game/DecorateShip/item04.png");

    EXPECT_TRUE(harness->tap(decorate->getHorn()));
    EXPECT_TRUE(waitFor([] { return mivel::test::requestedScene() == GameNumber::OceanScene; }, 3));
}

TEST_F(WayToSea, TheRecordedVoyageStartReachesTheHornFromTheLaunch) {
    // As in the player: mivel --headless --scene welcome --frames 1800 --replay
    // tests/fixtures/touch/way_to_sea.jsonl
    app.setFirstScene(GameNumber::Welcome);
    harness = std::make_unique<Harness>(&app);
    eng::TouchScript script =
        eng::TouchScript::load(MIVEL_SOURCE_DIR "/tests/fixtures/touch/way_to_sea.jsonl");
    ASSERT_FALSE(script.inputs().empty());
    mivel::test::replayFromLaunch(*harness, script);
    EXPECT_EQ(savedInt("PetTag"), 3);
    EXPECT_EQ(savedInt("ShipTag"), 5);
    DecorateShip* decorate = mivel::test::runningLayer<DecorateShip>();
    ASSERT_NE(decorate, nullptr);
    EXPECT_EQ(ornamentsOf(decorate->getShip()).size(), 1u) << "two decorations on, one thrown off";
    EXPECT_TRUE(waitFor([] { return mivel::test::requestedScene() == GameNumber::OceanScene; }, 3));
}

}  // namespace
