// The whale doctor: every tool in turn, the maze's plug pulled out and both cracks covered.
#include "tests/game/minigames/P009Drive.h"
#include "tests/support/voyage/strategies/DoctorGame.h"

namespace mivel::test {

Outcome playP009(VoyagePlayer& player, Aim) {
    return treatDoctorGame<P009, P009Drive>(player);
}

}  // namespace mivel::test
