// How the voyage player plays one scene: a small function per scene, listed once in the table of
// SceneStrategy.cpp. A new game is one more function in strategies/ and one more row.
//
// A strategy plays the scene at rest until the scene asks for another one and says how it went. It looks
// only at what the screen shows (handles, public nodes, their positions and visibility) and acts only
// through the player's touches and keys.
#pragma once

#include "app/GameNumber.h"
#include "tests/support/voyage/VoyagePlayer.h"

namespace mivel::test {

enum class Outcome { Passed, Won, Lost, Stuck };

struct SceneStrategy {
    GameNumber scene;
    Outcome (*play)(VoyagePlayer& player, Aim aim);
    bool canBeLost = false;
    bool heartOnWin = false;
};

// The strategy for the scene, or null when the player does not know it.
const SceneStrategy* strategyFor(GameNumber scene);

// ---- the way to sea ----
Outcome playWelcome(VoyagePlayer& player, Aim aim);
Outcome playSelect(VoyagePlayer& player, Aim aim);
Outcome playSelectShip(VoyagePlayer& player, Aim aim);
Outcome playDecorateShip(VoyagePlayer& player, Aim aim);
// ---- the sea ----
Outcome playOcean(VoyagePlayer& player, Aim aim);
// ---- the games ----
// Both boarding games, taking a friend aboard (P001) and loading goods (P002).
Outcome playBoarding(VoyagePlayer& player, Aim aim);
Outcome playP003(VoyagePlayer& player, Aim aim);
Outcome playP004(VoyagePlayer& player, Aim aim);
Outcome playP005(VoyagePlayer& player, Aim aim);
Outcome playP006(VoyagePlayer& player, Aim aim);
Outcome playP007(VoyagePlayer& player, Aim aim);
Outcome playP008(VoyagePlayer& player, Aim aim);
Outcome playP009(VoyagePlayer& player, Aim aim);
Outcome playP010(VoyagePlayer& player, Aim aim);

}  // namespace mivel::test
