// The ocean scene on the sample pack with a fresh voyage: helpers that hold and release the ship, put an
// encounter where a test wants it, step until something happens, and read what was played and asked for.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/Loading.h"
#include "kit/TQLayerJson.h"
#include "kit/TQSprite.h"
#include "kit/TQUtils.h"
#include "platform/engine/scene/Director.h"
#include "scenes/OceanScene.h"
#include "ship/ShipBase.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/Harness.h"

class OceanFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    void SetUp() override { GameManager::getInstance()->m_specialGameOrder = {0, 1, 2, 3}; }
    void TearDown() override {
        mivel::test::settle(harness);
        // The ocean leaves before the ships it shows are freed, as it would leave in play.
        eng::Director::getInstance().replaceScene(eng::Scene::create());
        harness.step(2);
    }

    // Builds the ocean as the loading scene does and waits until it takes touches (0.5 s after entering).
    OceanScene* open() {
        eng::Director::getInstance().replaceScene(OceanScene::createScene(nullptr));
        harness.step(2);
        harness.advance(0.6);
        return ocean();
    }
    static OceanScene* ocean() { return mivel::test::runningLayer<OceanScene>(); }

    eng::Vec2 shipCentre() const { return mivel::test::Harness::worldCentre(*ocean()->getShip()); }
    // Lays a finger on the ship (after the 500 ms throttle of the last hold) and keeps it there.
    void press() {
        harness.advance(0.51);
        harness.host().touchBegan(0, shipCentre());
        harness.step();
    }
    void release() {
        harness.host().touchEnded(0, shipCentre());
        harness.step();
    }
    void hold(int frames) {
        press();
        harness.step(frames - 1);
        release();
    }

    // Makes the encounter current at `angle` degrees of its circle.
    TQSprite* encounterAt(int tag, float angle) {
        ocean()->makeCurrent(tag);
        ocean()->setTriggerAngle(angle);
        ocean()->updateTrigger(0);
        return ocean()->getCurrentTrigger();
    }

    // Steps until the condition holds; the seconds it took, or -1 when `limit` passed first.
    double secondsUntil(const std::function<bool()>& condition, double limit) {
        for (double t = 0; t <= limit + kFrame / 2; t += kFrame) {
            if (condition()) return t;
            harness.step();
        }
        return -1;
    }
    double secondsUntilRequested(GameNumber number, double limit) {
        return secondsUntil([number] { return mivel::test::requestedScene() == number; }, limit);
    }

    int played(const std::string& clip) const { return mivel::test::countPlayed(harness, {clip}); }
    static int hearts() { return GameManager::getInstance()->getLovingHeart(); }

    mivel::test::Harness harness;
};
