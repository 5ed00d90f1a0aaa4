// A running empty scene with a fresh set of ship singletons, a saved pet, and helpers that board items with
// the marks the mini-games give them and read back which sound files were played.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "kit/TQSkeletonAnimation.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "platform/engine/audio/DeterministicAudioBackend.h"
#include "platform/engine/scene/Scene.h"
#include "ship/ShipBase.h"
#include "ship/ShipManager.h"
#include "ship/ShipMarks.h"
#include "tests/support/Harness.h"

class ShipFixture : public ::testing::Test {
protected:
    static constexpr const char* kItemPicture = "game/DecorateShip/item01.png";

    // The ship of a type as a plain scene takes it, in the running scene at `at`, after one frame.
    ShipBase* placeShip(int tag, eng::Vec2 at = {400, 300}) {
        ShipBase* ship = ShipManager::instanceShip(tag);
        ship->setPosition(at);
        harness.scene()->addChild(ship);
        harness.step();
        return ship;
    }

    // A friend (pet tag `kind`) or goods (number `kind`) on the ship's next free place; null when it is full.
    TQSprite* board(ShipBase* ship, bool isFriend, int kind) {
        TQSprite* item = TQSprite::create(kItemPicture);
        if (!ship->boardItem(item, isFriend, kind, ship->getFreeGoodsBone())) return nullptr;
        return item;
    }

    // Presses on the item and moves the finger by `by` without lifting it; answers where the finger is.
    eng::Vec2 holdAndMove(eng::Node* item, eng::Vec2 by) {
        eng::Vec2 start = mivel::test::Harness::worldCentre(*item);
        harness.host().touchBegan(0, start);
        harness.step();
        harness.host().touchMoved(0, start + by);
        harness.step();
        return start + by;
    }

    // The stems of the sound files played since the last clearSounds, in order.
    std::vector<std::string> playedFiles() const {
        std::vector<std::string> stems;
        for (const eng::AudioCall& call : harness.audio().callsOf(eng::AudioCallKind::Play))
            stems.push_back(std::filesystem::path(call.path).stem().string());
        return stems;
    }
    void clearSounds() { harness.audio().clearCalls(); }

    static int userDataOf(const eng::Node* node) { return int(intptr_t(node->getUserData())); }

    mivel::test::Harness harness;
};
