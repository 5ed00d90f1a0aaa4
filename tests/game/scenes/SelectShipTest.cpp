// The ship selection on its own: the ring stops on the saved ship, the left arrow wraps to ship 8, and a
// swipe steps the ring without choosing a ship, also when it comes too soon after another one and is ignored.
#include "scenes/SelectShip.h"

#include <gtest/gtest.h>

#include "kit/TQButton.h"
#include "platform/engine/data/UserDefaults.h"
#include "scenes/ScrollingBackground.h"
#include "tests/game/scenes/WayToSeaFixture.h"

namespace {

using mivel::test::Harness;

class SelectShipTest : public WayToSeaFixture {
protected:
    SelectShip* open() {
        SelectShip* scene = launchInto<SelectShip>(GameNumber::SelectShip);
        if (!scene || !waitFor([&] { return scene->isSelectionOpen(); }, 10)) return nullptr;
        return scene;
    }
    bool stopped(SelectShip* scene) {
        return waitFor([&] { return !scene->getScroller()->isScrolling(); }, 2);
    }
};

TEST_F(SelectShipTest, OnAFirstRunTheRingStopsOnShipOneAndTheLeftArrowWrapsToShipEight) {
    SelectShip* scene = open();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getScroller()->getCurrent()->getTag(), 1);
    EXPECT_EQ(scene->litDot(), 1);
    harness->step(10);  // the arrows fade in
    EXPECT_EQ(scene->getArrow(SelectShip::kTagLeft)->getOpacity(), 255);
    EXPECT_TRUE(harness->tap(scene->getArrow(SelectShip::kTagLeft)));
    ASSERT_TRUE(stopped(scene));
    EXPECT_EQ(scene->litDot(), 8);
}

TEST_F(SelectShipTest, ASwipeStepsTheRingAndNeverChoosesAShip) {
    SelectShip* scene = open();
    ASSERT_NE(scene, nullptr);
    eng::Vec2 middle = Harness::worldCentre(*scene->getScroller()->getCurrent());
    harness->drag(middle, middle - eng::Vec2{300, 0}, 0.25);
    ASSERT_TRUE(stopped(scene));
    EXPECT_EQ(scene->litDot(), 2);
    // Well within a second of the first: ignored, and still no tap.
    harness->drag(middle, middle - eng::Vec2{300, 0}, 0.25);
    harness->step(60);
    EXPECT_EQ(scene->litDot(), 2);
    EXPECT_FALSE(scene->isLeaving());
    EXPECT_EQ(mivel::test::requestedScene(), GameNumber::None);
    EXPECT_EQ(eng::UserDefaults::getInstance().getIntegerForKey("ShipTag", -100), -100);
}

}  // namespace
