// The life-ring rescue: the ring thrown at each swimming animal's head in turn, the rope left to pull it in.
#include "minigames/P005/P005.h"
#include "kit/TQSprite.h"
#include "minigames/P005/_pet005.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

namespace {

constexpr double kLongestThrow = 12;

// A world point in the animal's touch band, over its head.
eng::Vec2 headOf(_pet005& pet) {
    float headY = pet.convertToNodeSpace(pet.getLineMoveToWV2()).y;
    float top = pet.getContentSize().height - 20;
    return pet.convertToWorldSpace({pet.getContentSize().width / 2, (headY - 10 + top) / 2});
}

}  // namespace

Outcome playP005(VoyagePlayer& player, Aim) {
    P005* game = runningLayer<P005>();
    if (!player.waitFor([&] { return game->getRing() != nullptr; }, 1)) return Outcome::Stuck;
    for (size_t tries = 0; tries < 12 && !game->getSwimmers().empty(); ++tries) {
        player.tap(headOf(*game->getSwimmers().front()));
        player.wait(0.2);
        // The rope is in again when its line has no length left.
        if (!player.waitFor([&] { return game->getLine()->getScaleY() == 0; }, kLongestThrow))
            return Outcome::Stuck;
    }
    return game->getSwimmers().empty() ? Outcome::Won : Outcome::Stuck;
}

}  // namespace mivel::test
