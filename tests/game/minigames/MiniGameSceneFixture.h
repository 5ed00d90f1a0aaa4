// What the mini-game scene tests share: a fresh harness showing one scene on its own (as the loading scene
// would build it), stepping until a condition holds, and the ways a test looks at what the scene asked for.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/CommonSound.h"
#include "app/GameManager.h"
#include "app/PBase.h"
#include "framework/HXToolbar.h"
#include "kit/TQLayerJsonPreload.h"
#include "kit/TQUtils.h"
#include "platform/engine/scene/Director.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/support/Harness.h"

namespace mivel::test {

class MiniGameSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        TQUtils::resetForTests();
        HXToolbar::resetForTests();
        Common::sound.resetForTests();
        GameManager::getInstance()->resetForTests();
    }
    void TearDown() override {
        if (harness) settle(*harness);
        harness.reset();
        TQLayerJsonPreload::getInstance()->shutdownForTesting();
        Common::sound.resetForTests();
        TQUtils::resetForTests();
    }
    // Shows the scene of the layer type with the pet of this tag; null when it cannot be built.
    template <class Layer>
    Layer* show(int petTag = 1) {
        harness = std::make_unique<Harness>();
        PBase::setPetTag(petTag);
        eng::Director::getInstance().replaceScene(Layer::createScene(nullptr));
        harness->step(2);
        return runningLayer<Layer>();
    }
    // Steps frame by frame until the condition holds; false when `limit` seconds pass first.
    bool waitFor(const std::function<bool()>& condition, double limit) {
        for (double t = 0; t <= limit; t += harness->host().frameStep()) {
            if (condition()) return true;
            harness->step();
        }
        return condition();
    }
    void stepSeconds(double seconds) { harness->step(int(seconds / harness->host().frameStep() + 0.5)); }

    std::unique_ptr<Harness> harness;
};

}  // namespace mivel::test
