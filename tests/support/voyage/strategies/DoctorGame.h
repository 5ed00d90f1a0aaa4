// What both doctor games' strategies do around the treatment: wait out the story, which closes by itself,
// let the treatment play through the tests' drive of the game, and wait for the completion to lead back to
// the sea.
#pragma once

#include "minigames/common/DoctorScene.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/game/minigames/DoctorDrive.h"
#include "tests/support/voyage/SceneStrategy.h"

namespace mivel::test {

template <class Scene, class Treatment>
Outcome treatDoctorGame(VoyagePlayer& player) {
    Scene* game = runningLayer<Scene>();
    constexpr double kStoryShows = 3, kStoryCloses = 10, kCompletion = 10;
    if (!player.waitFor([&] { return game->isStoryOpen(); }, kStoryShows)) return Outcome::Stuck;
    if (!player.waitFor([&] { return !game->isStoryOpen(); }, kStoryCloses)) return Outcome::Stuck;
    player.wait(1);  // the tools come free
    DoctorDrive drive(player.harness());
    player.drive([&] { Treatment(drive, *game).treat(); });
    if (!player.waitFor([&] { return game->isGameCompleted() || player.changing(); }, kCompletion))
        return Outcome::Stuck;
    return game->isGameCompleted() ? Outcome::Won : Outcome::Stuck;
}

}  // namespace mivel::test
