// Random play over the whole game with two seeds (MIVEL_MONKEY_SEED overrides the first): it keeps running,
// keeps a scene and keeps its saved progress readable.
#include "tests/support/Monkey.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/GameApp.h"
#include "app/GameManager.h"
#include "kit/TQUtils.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/Harness.h"
#include "tests/support/RecordingPlatform.h"

namespace {

// An unset or empty variable gives the fallback; text that does not start with a number gives 0.
uint32_t monkeySeed(uint32_t fallback) {
    const char* fromEnv = std::getenv("MIVEL_MONKEY_SEED");
    return fromEnv && *fromEnv ? uint32_t(std::strtoul(fromEnv, nullptr, 10)) : fallback;
}

TEST(Monkey, TheGameSurvivesTwoMinutesOfRandomPlay) {
    mivel::test::RecordingPlatform platform;
    GameApp app;
    mivel::test::Harness h(&app);
    for (uint32_t seed : {monkeySeed(20261223u), monkeySeed(7u) + 1}) {
        uint64_t framesBefore = eng::Director::getInstance().getTotalFrames();
        mivel::test::Monkey monkey(h, seed);
        monkey.play(60);
        SCOPED_TRACE(seed);
        EXPECT_GE(eng::Director::getInstance().getTotalFrames() - framesBefore, 60u * 60u)
            << "the game kept running";
        EXPECT_NE(eng::Director::getInstance().getRunningScene(), nullptr);
        h.advance(3);  // let any change of scene finish
        EXPECT_NE(eng::Director::getInstance().getRunningScene(), nullptr);
    }
    // Saved progress is still readable after a restart of the store.
    int hearts = GameManager::getInstance()->getLovingHeart();
    h.restartStore();
    EXPECT_EQ(GameManager::getInstance()->getLovingHeart(), hearts);
}

}  // namespace
