// The back key on each scene on the way to sea leads one step back: from the pets to the welcome, from the
// ships to the pets, from the decoration to the ships.
#include <gtest/gtest.h>

#include "scenes/DecorateShip.h"
#include "scenes/Select.h"
#include "scenes/SelectShip.h"
#include "tests/game/scenes/WayToSeaFixture.h"

namespace {

class BackKey : public WayToSeaFixture {
protected:
    template <class Scene>
    GameNumber backFrom(GameNumber number) {
        if (!launchInto<Scene>(number)) return GameNumber::None;
        harness->pressBack();
        return mivel::test::requestedScene();
    }
};

TEST_F(BackKey, FromThePetsToTheWelcome) {
    EXPECT_EQ(backFrom<Select>(GameNumber::Select), GameNumber::Welcome);
}

TEST_F(BackKey, FromTheShipsToThePets) {
    EXPECT_EQ(backFrom<SelectShip>(GameNumber::SelectShip), GameNumber::Select);
}

TEST_F(BackKey, FromTheDecorationToTheShips) {
    EXPECT_EQ(backFrom<DecorateShip>(GameNumber::DecorateShip), GameNumber::SelectShip);
}

}  // namespace
