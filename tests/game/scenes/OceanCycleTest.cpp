// The plan of encounters on its own: the pattern of a cycle, the house and probability steps by what is
// aboard, and forty encounters in a row with a treasure map or a wreck after every fourth planned one, four
// per cycle, and the new cycle with a new order of the featured games.
#include "scenes/OceanCycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "app/GameManager.h"

namespace {

using Aboard = OceanCycle::Aboard;

bool isSpecial(int tag) {
    return tag == OceanCycle::kMap || tag == OceanCycle::kWreck;
}

class OceanCycleTest : public ::testing::Test {
protected:
    void SetUp() override { GameManager::getInstance()->m_specialGameOrder = {2, 0, 3, 1}; }

    Aboard aboard;
    std::vector<int> refreshed;
    OceanCycle cycle{[this] { return aboard; }, [this](int house) { refreshed.push_back(house); }};
};

TEST_F(OceanCycleTest, EveryCycleOffersEachFeaturedGameOnceInTheFixedPatternOfFourGroups) {
    const std::vector<int> order{2, 0, 3, 1};
    const std::vector<int> featured = OceanCycle::orderedFeatured(order);
    EXPECT_EQ(featured, (std::vector<int>{11, 5, 12, 8}));
    const std::set<int> events{4, 6, 7}, pickUps{1, 3}, houses{2, 13}, noGame{2, 4, 6, 7, 13};
    std::set<int> drawn;
    for (long seed = 1; seed <= 200; ++seed) {
        srand48(seed);
        cycle.build(order);
        const std::vector<int>& s = cycle.sequence();
        ASSERT_EQ(s.size(), 16u);
        EXPECT_EQ(s[0], 1);
        EXPECT_EQ(s[1], 3);
        EXPECT_EQ(s[2], featured[0]);
        EXPECT_TRUE(houses.count(s[3])) << s[3];
        for (int group = 1; group < 4; ++group) {
            EXPECT_TRUE(events.count(s[group * 4])) << "seed " << seed;
            EXPECT_TRUE(pickUps.count(s[group * 4 + 1]));
            EXPECT_EQ(s[group * 4 + 2], featured[group]);
            int fourth = s[group * 4 + 3];
            EXPECT_TRUE(group == 2 ? houses.count(fourth) : noGame.count(fourth))
                << "nothing aboard: " << fourth;
            drawn.insert(fourth);
        }
    }
    EXPECT_EQ(drawn, noGame) << "every encounter without a chosen game is drawn";
}

TEST_F(OceanCycleTest, TheHouseStepFollowsWhatIsAboardAndTellsWhichHouseToRefresh) {
    struct Case {
        bool friendAboard, goodsAboard;
        std::set<int> houses;
    };
    const Case cases[] = {
        {true, false, {2}}, {true, true, {2}}, {false, true, {13}}, {false, false, {2, 13}}};
    for (const Case& c : cases) {
        aboard = {c.friendAboard, c.goodsAboard, 1, 5};
        std::set<int> seen;
        for (int i = 0; i < 50; ++i) {
            refreshed.clear();
            int house = cycle.houseStep();
            seen.insert(house);
            EXPECT_EQ(refreshed, std::vector<int>{house});
        }
        EXPECT_EQ(seen, c.houses);
    }
}

TEST_F(OceanCycleTest, TheProbabilityStepRefreshesAHouseMoreOftenTheFullerTheShip) {
    struct Case {
        int items, capacity;
        double houseShare;  // of the eleven equally likely draws
    };
    // Two of five: threshold 0.28, so r in {0.0, 0.1, 0.2}, and 0.0 comes from two draws. A full ship: 0.7,
    // which r = 0.7 reaches in float. An empty ship and a ship without places never refresh.
    const Case cases[] = {{2, 5, 4.0 / 11}, {5, 5, 9.0 / 11}, {0, 5, 0}, {0, 0, 0}, {1, 0, 0}};
    srand48(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items * 10 + c.capacity);
        aboard = {true, false, c.items, c.capacity};
        int placeholders = 0;
        const int draws = 4000;
        for (int i = 0; i < draws; ++i) {
            refreshed.clear();
            int tag = cycle.probabilityStep();
            if (tag == OceanCycle::kPlaceholder) {
                ++placeholders;
                EXPECT_EQ(refreshed, std::vector<int>{2}) << "only a friend aboard: the friend house";
            } else {
                EXPECT_TRUE(refreshed.empty());
            }
        }
        EXPECT_NEAR(double(placeholders) / draws, c.houseShare, 0.03);
    }
}

TEST_F(OceanCycleTest, FortyEncountersSlipASpecialInAfterEveryFourthPlannedOneFourPerCycle) {
    GameManager& state = *GameManager::getInstance();
    srand48(11);
    cycle.build(state.m_specialGameOrder);
    // Per call: the planned entry it hands out, or -1 for a special; and the index afterwards.
    struct Step {
        int planned, indexAfter;
    };
    const Step cycleSteps[20] = {{0, 1},   {1, 2},   {2, 3},   {3, 4},   {-1, 4},  {4, 5},   {5, 6},
                                 {6, 7},   {7, 8},   {-1, 8},  {8, 9},   {9, 10},  {10, 11}, {11, 12},
                                 {-1, 12}, {12, 13}, {13, 14}, {14, 15}, {15, 16}, {-1, 16}};
    std::vector<int> orders;
    for (int call = 0; call < 40; ++call) {
        SCOPED_TRACE(call);
        const Step& step = cycleSteps[call % 20];
        std::vector<int> before = cycle.sequence();
        std::vector<int> orderBefore = state.m_specialGameOrder;
        int tag = cycle.next(state);
        if (step.planned < 0) {
            EXPECT_TRUE(isSpecial(tag)) << tag;
        } else if (call == 20) {
            // The first call of the second cycle: a new plan, with the featured games in a new order.
            EXPECT_EQ(tag, 1);
            EXPECT_EQ(cycle.sequence()[2], OceanCycle::orderedFeatured(state.m_specialGameOrder)[0]);
            std::vector<int> sorted = state.m_specialGameOrder;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        } else {
            EXPECT_EQ(tag, before[step.planned]);
            EXPECT_EQ(state.m_specialGameOrder, orderBefore);
        }
        EXPECT_EQ(state.m_triggerIndex, step.indexAfter);
    }
    EXPECT_FALSE(state.m_specialPending) << "the fourth special came before the third cycle";
    EXPECT_EQ(cycle.next(state), 1);
    EXPECT_EQ(state.m_triggerIndex, 1);
}

TEST_F(OceanCycleTest, AnOrderThatIsNoPermutationGivesTheFeaturedGamesInTheirOwnOrder) {
    for (const std::vector<int>& order : {std::vector<int>{}, {0, 0, 1, 2}, {0, 1, 2, 7}, {0, 1, 2}}) {
        EXPECT_EQ(OceanCycle::orderedFeatured(order), (std::vector<int>{5, 8, 11, 12}));
    }
}

}  // namespace
