// The scenes on the way to sea, played in the launched game on the sample pack: fresh ships, voyage state,
// throttles and sounds for each test, and stepping until something shows.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "app/CommonSound.h"
#include "app/GameApp.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQUtils.h"
#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/scene/Director.h"
#include "platform/engine/scene/Transition.h"
#include "ship/ShipBase.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/Harness.h"

class WayToSeaFixture : public ::testing::Test {
protected:
    void TearDown() override {
        if (harness) mivel::test::settle(*harness);
        harness.reset();
    }

    // Launches the game straight into a scene, through the loading scene; null when it does not show.
    template <class Scene>
    Scene* launchInto(GameNumber first) {
        app.setFirstScene(first);
        harness = std::make_unique<mivel::test::Harness>(&app);
        return showing<Scene>();
    }
    // Steps until the scene's layer runs with its enter transition over (touches reach it only then); null
    // when 10 s pass first.
    template <class Scene>
    Scene* showing() {
        bool shown = waitFor(
            [] {
                eng::Director& director = eng::Director::getInstance();
                return mivel::test::runningLayer<Scene>() && !Loading::isChangeInProgress() &&
                       !dynamic_cast<eng::TransitionScene*>(director.getRunningScene()) &&
                       director.getEventDispatcher().isEnabled();
            },
            10);
        return shown ? mivel::test::runningLayer<Scene>() : nullptr;
    }
    // Steps frame by frame until the condition holds; false when `limit` seconds of game time pass first.
    // While a scene change runs, each frame also gives the preloader's workers a moment of real time.
    bool waitFor(const std::function<bool()>& condition, double limit) {
        for (double t = 0; t <= limit; t += harness->host().frameStep()) {
            if (condition()) return true;
            if (Loading::isChangeInProgress()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            harness->step();
        }
        return condition();
    }
    void stepSeconds(double seconds) { harness->step(int(seconds / harness->host().frameStep() + 0.5)); }

    GameApp app;
    std::unique_ptr<mivel::test::Harness> harness;
};
