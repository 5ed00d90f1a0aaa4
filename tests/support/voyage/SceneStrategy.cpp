// The table of strategies, one row per scene the player knows.
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

namespace {

// clang-format off
const SceneStrategy kStrategies[] = {
    // scene                     play              can be lost  a heart for a win
    {GameNumber::Welcome,        playWelcome},
    {GameNumber::Select,         playSelect},
    {GameNumber::SelectShip,     playSelectShip},
    {GameNumber::DecorateShip,   playDecorateShip},
    {GameNumber::OceanScene,     playOcean},
    {GameNumber::P001,           playBoarding},
    {GameNumber::P002,           playBoarding},
    {GameNumber::P003,           playP003,         true,        true},
    {GameNumber::P004,           playP004,         false,       true},
    {GameNumber::P005,           playP005,         false,       true},
    {GameNumber::P006,           playP006,         true,        true},
    {GameNumber::P007,           playP007,         false,       true},
    {GameNumber::P008,           playP008,         true,        true},
    {GameNumber::P009,           playP009,         false,       true},
    {GameNumber::P010,           playP010,         false,       true},
};
// clang-format on

}  // namespace

const SceneStrategy* strategyFor(GameNumber scene) {
    for (const SceneStrategy& strategy : kStrategies) {
        if (strategy.scene == scene) return &strategy;
    }
    return nullptr;
}

}  // namespace mivel::test
