// The recorded touch scripts kept with the tests, played on the launched game from its first frame as
// `mivel --scene NAME --replay FILE` plays them: each wins its game, and the heart is on its way to the
// ocean.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "app/GameManager.h"
#include "platform/host/TouchScript.h"
#include "tests/game/app/SceneProbe.h"
#include "tests/game/minigames/MiniGameFixture.h"

namespace {

struct Recording {
    GameNumber scene;
    const char* script;  // under tests/game/minigames/scripts/
    int frames;          // the most it may take
};

class RecordedWinTest : public mivel::test::MiniGameFixture,
                        public ::testing::WithParamInterface<Recording> {};

TEST_P(RecordedWinTest, TheScriptWinsTheGame) {
    const Recording& recording = GetParam();
    eng::TouchScript script = eng::TouchScript::load(MIVEL_SOURCE_DIR "/tests/game/minigames/scripts/" +
                                                     std::string(recording.script));
    ASSERT_FALSE(script.inputs().empty()) << recording.script;
    GameApp app;
    app.setFirstScene(recording.scene);
    harness = std::make_unique<mivel::test::Harness>(&app);
    // Until the game asks for the ocean, or the script's time is up.
    for (int frame = 0; frame < recording.frames && mivel::test::requestedScene() != GameNumber::OceanScene;
         ++frame) {
        script.feed(harness->host(), uint64_t(frame));
        harness->step();
    }
    EXPECT_TRUE(GameManager::getInstance()->m_heartPending);
    EXPECT_EQ(mivel::test::requestedScene(), GameNumber::OceanScene);
    settle(*harness);
    harness.reset();
}

INSTANTIATE_TEST_SUITE_P(Scripts, RecordedWinTest,
                         ::testing::Values(Recording{GameNumber::P007, "p007_ship1.touches", 2400}));

}  // namespace
