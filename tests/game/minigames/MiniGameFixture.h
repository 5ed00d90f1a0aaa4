// What the mini-game scene tests share: a fresh game state, the scene entered through the loading scene as
// the ocean enters it, waiting on conditions frame by frame, the story dialog's close button, and the end
// of a won game (the heart and the way back to the ocean).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "framework/HXToolbar.h"
#include "kit/TQButton.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQUtils.h"
#include "minigames/common/_dialog.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "ship/ShipBase.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/HandleTaps.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingPlatform.h"

namespace mivel::test {

class MiniGameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TQUtils::resetForTests();
        HXToolbar::resetForTests();
        Common::sound.resetForTests();
        GameManager::getInstance()->resetForTests();
        ShipBase::resetForTests();
    }
    void TearDown() override {
        if (harness) settle(*harness);
        harness.reset();
        TQLayerJsonPreload::getInstance()->shutdownForTesting();
        Common::sound.resetForTests();
        TQUtils::resetForTests();
        ShipBase::resetForTests();
    }

    // Enters the game through the loading scene and steps until it runs on its own, its fade-in over; null
    // when it never does. `prepare` sets up the voyage state in the fresh saved defaults first.
    template <class Game>
    Game* enter(GameNumber number, const std::function<void()>& prepare = {}) {
        // One harness at a time: the old one's end takes down the engine state the new one sets up.
        if (harness) settle(*harness);
        harness.reset();
        harness = std::make_unique<Harness>();
        GameManager::getInstance()->resetForTests();
        if (prepare) prepare();
        Loading::gotoScene(number, nullptr);
        Game* game = nullptr;
        eng::Director& director = eng::Director::getInstance();
        // Touches come back when the fade-in is over.
        waitFor(
            [&] {
                game = runningLayer<Game>();
                return game && game->getParent() == director.getRunningScene() &&
                       director.getEventDispatcher().isEnabled();
            },
            5);
        return game;
    }
    // Steps frame by frame until the condition holds; false when `limit` seconds pass first.
    bool waitFor(const std::function<bool()>& condition, double limit) {
        for (double t = 0; t <= limit; t += harness->host().frameStep()) {
            if (condition()) return true;
            harness->step();
        }
        return condition();
    }
    // Taps the close button of the dialog shown from `layout`.
    void closeDialog(const _dialog::Layout& layout) {
        const TQLayoutNode<TQButton>* close = layout.button(_dialog::Button::Close);
        ASSERT_NE(close, nullptr);
        tap(*harness, *close);
    }
    // The completion of a won game: the heart after 1.5 s, then the ocean `delay` seconds later.
    void expectCompletion(float delay) {
        EXPECT_FALSE(GameManager::getInstance()->m_heartPending);
        harness->advance(1.5 + 0.05);
        EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
        EXPECT_EQ(requestedScene(), GameNumber::None);
        harness->advance(delay);
        EXPECT_EQ(requestedScene(), GameNumber::OceanScene);
    }

    RecordingPlatform platform;
    std::unique_ptr<Harness> harness;
};

}  // namespace mivel::test
