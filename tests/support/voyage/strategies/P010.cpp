// The dolphin doctor: every tool in turn, the fracture found, its bones set and bandaged, the scratches
// covered.
#include "tests/game/minigames/P010Drive.h"
#include "tests/support/voyage/strategies/DoctorGame.h"

namespace mivel::test {

Outcome playP010(VoyagePlayer& player, Aim) {
    return treatDoctorGame<P010, P010Drive>(player);
}

}  // namespace mivel::test
