// Random play on the ocean with a seed (MIVEL_MONKEY_SEED overrides it): whatever the taps, drags, holds and
// keys lead to, the game keeps running, and every return to the ocean builds it again.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameApp.h"
#include "tests/game/scenes/OceanFixture.h"
#include "tests/support/Monkey.h"
#include "tests/support/RecordingPlatform.h"

namespace {

uint32_t monkeySeed() {
    const char* fromEnv = std::getenv("MIVEL_MONKEY_SEED");
    return fromEnv && *fromEnv ? uint32_t(std::strtoul(fromEnv, nullptr, 10)) : 20270102u;
}

TEST(OceanMonkey, TheOceanSurvivesAMinuteOfRandomPlay) {
    mivel::test::RecordingPlatform platform;
    GameApp app;
    {
        mivel::test::Harness h(&app);
        h.advance(4);
        mivel::test::Monkey monkey(h, monkeySeed());
        int visits = 0;
        for (int round = 0; round < 6; ++round) {
            mivel::test::settle(h);
            if (!mivel::test::runningLayer<OceanScene>()) Loading::gotoScene(GameNumber::OceanScene, nullptr);
            EXPECT_TRUE(h.runUntil(
                [] { return mivel::test::runningLayer<OceanScene>() && !Loading::isChangeInProgress(); },
                10));
            visits += mivel::test::runningLayer<OceanScene>() != nullptr;
            monkey.play(10);
            SCOPED_TRACE(round);
            EXPECT_NE(eng::Director::getInstance().getRunningScene(), nullptr);
        }
        EXPECT_EQ(visits, 6) << "seed " << monkey.seed();
        h.advance(3);
        eng::Director::getInstance().replaceScene(eng::Scene::create());
        h.step(2);
    }
}

}  // namespace
