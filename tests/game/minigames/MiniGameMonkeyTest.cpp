// Random play over each mini-game of the voyage's ship: seeded taps, drags, two-finger gestures, keys and
// trips to the background on virtual time, with the game still running and on some scene at the end.
#include <gtest/gtest.h>

#include "minigames/P001/P001.h"
#include "minigames/P002/P002.h"
#include "minigames/P003/P003.h"
#include "minigames/P004/P004.h"
#include "minigames/P005/P005.h"
#include "minigames/P006/P006.h"
#include "minigames/P007/P007.h"
#include "minigames/P008/P008.h"
#include "platform/engine/scene/Director.h"
#include "tests/game/minigames/MiniGameFixture.h"
#include "tests/support/Monkey.h"

namespace {

class MiniGameMonkey : public mivel::test::MiniGameFixture {
protected:
    template <class Layer>
    void playRandomly(uint32_t seed) {
        SCOPED_TRACE(seed);
        ASSERT_NE(show<Layer>(2, 4), nullptr);
        uint64_t framesBefore = eng::Director::getInstance().getTotalFrames();
        mivel::test::Monkey monkey(*harness, seed);
        monkey.play(40);
        EXPECT_GE(eng::Director::getInstance().getTotalFrames() - framesBefore, 40u * 60u) << "still running";
        stepSeconds(3);  // let a change of scene finish
        EXPECT_NE(eng::Director::getInstance().getRunningScene(), nullptr);
    }
};

TEST_F(MiniGameMonkey, TakingAFriendAboardSurvivesRandomPlay) {
    playRandomly<P001>(31001);
}

TEST_F(MiniGameMonkey, LoadingGoodsSurvivesRandomPlay) {
    playRandomly<P002>(31002);
}

TEST_F(MiniGameMonkey, RidingOutTheStormSurvivesRandomPlay) {
    playRandomly<P003>(31003);
}

TEST_F(MiniGameMonkey, TheFishingNetSurvivesRandomPlay) {
    playRandomly<P004>(31004);
}

TEST_F(MiniGameMonkey, TheShipRepairSurvivesRandomPlay) {
    playRandomly<P007>(31007);
}

TEST_F(MiniGameMonkey, TheLifeRingRescueSurvivesRandomPlay) {
    playRandomly<P005>(31005);
}

TEST_F(MiniGameMonkey, ThePirateAttackSurvivesRandomPlay) {
    P006::s_firstPlayGame = true;
    playRandomly<P006>(31006);
}

TEST_F(MiniGameMonkey, TheWreckSearchSurvivesRandomPlay) {
    playRandomly<P008>(31008);
}

}  // namespace
