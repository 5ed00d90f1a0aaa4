// The voyage state: defaults of a fresh install, saved keys across a restart, what a reset clears, and the
// special game order.
#include "app/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/base/Clock.h"
#include "tests/support/Harness.h"

namespace {

class GameState : public ::testing::Test {
protected:
    // Declared before gm, so the harness is already running when getInstance() is called, and it
    // is destroyed after the pointer goes.
    mivel::test::Harness harness;
    GameManager* gm = GameManager::getInstance();
};

TEST_F(GameState, AFreshInstallHasTheDefaults) {
    EXPECT_EQ(GameManager::getShipTag(), 1);
    EXPECT_EQ(gm->getLovingHeart(), 0);
    EXPECT_TRUE(gm->m_loadSavedOrnaments);
    EXPECT_EQ(gm->m_friendPetTag, 1);
    EXPECT_EQ(gm->m_goodsNumber, -1);
    EXPECT_EQ(gm->m_nextSpecialAt, 3);
}

// addLovingHeart() overwrites the number of hearts: after 3 and then 5 the getter gives 5, not 8.
TEST_F(GameState, SavedKeysSurviveARestartAndHeartsAreStoredNotAdded) {
    gm->addLovingHeart(3);
    gm->addLovingHeart(5);
    GameManager::setShipTag(4);
    harness.restartStore();
    EXPECT_EQ(gm->getLovingHeart(), 5);
    EXPECT_EQ(GameManager::getShipTag(), 4);
}

TEST_F(GameState, ResetClearsOnlyTheVoyage) {
    // Each field gets a value other than the one a reset would give it, so a field that was left
    // alone can be told from one that was cleared.
    gm->m_heartPending = gm->m_goodsAboard = gm->m_friendAboard = true;
    gm->m_triggerIndex = 7;
    gm->m_friendPetTag = 5;
    gm->m_goodsNumber = 2;
    gm->m_specialPending = true;
    gm->saveSceneRotate(10, 20);
    gm->resetAllState();
    // One flag still set is enough to make the whole condition true and fail the check.
    EXPECT_FALSE(gm->m_heartPending || gm->m_goodsAboard || gm->m_friendAboard);
    EXPECT_EQ(gm->m_triggerIndex, 0);
    EXPECT_EQ(gm->m_friendPetTag, 5);
    EXPECT_EQ(gm->m_goodsNumber, 2);
    EXPECT_TRUE(gm->m_specialPending);
    EXPECT_EQ(gm->m_viewRotation1, 10);
    EXPECT_EQ(gm->m_viewRotation2, 20);
}

TEST_F(GameState, SpecialOrderIsAFreshPermutationEveryTime) {
    for (int draw = 0; draw < 20; ++draw) {
        // Without this step, draws within the same second would start from the same seed and
        // repeat one order, so the twenty rounds would test a single draw.
        eng::Clock::advanceMilliseconds(1000);  // the generator is seeded with whole seconds
        gm->initSpecialGameOrder();
        // A copy is sorted, so the manager keeps its drawn order. If a draw were appended to the
        // old one, the second round would hold 8 entries and fail the size check.
        std::vector<int> order = gm->m_specialGameOrder;
        ASSERT_EQ(order.size(), 4u) << "a new draw replaces the old order";
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    }
}

}  // namespace
