// The toolkit's random helpers on the game's one generator: their ranges, the cases that draw nothing, the
// shuffle's odds, the list helpers' empty and short lists, and that a run from a fixed start time repeats.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "kit/TQUtils.h"
#include "minigames/common/GXUtil.h"
#include "minigames/common/_DL.h"
#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"

namespace {

constexpr long kSeed = 20270102;
// Enough draws that missing one of at most six equally likely values is practically impossible,
// while the fixed seed keeps each result repeatable.
constexpr int kRuns = 2000;

// The number the generator gives next after `seed`, had nothing been drawn before.
long firstDrawAfter(long seed) {
    // This reseeds the shared generator and uses up one number, so callers seed it again before
    // the code they are testing.
    srand48(seed);
    return lrand48();
}

struct RangeCase {
    const char* name;
    int (*draw)(int, int);
    int a, b;
    std::set<int> allowed;
};

// The seen values must equal the allowed set exactly, so a value out of range and one that is
// never reached both fail. The upper bound is left out: 5 and 2 give 2, 3 and 4. For the signed
// helper the bounds are magnitudes, so -3 and 1 give 1 and 2 with either sign.
TEST(DLRandom, RangesStayInsideTheirBoundsAndReachEveryValue) {
    const RangeCase cases[] = {
        {"equal bounds", _DL::random_range_0_to, 3, 3, {3}},
        {"bounds in either order", _DL::random_range_0_to, 5, 2, {2, 3, 4}},
        {"negative bound raised to 0", _DL::random_range_0_to, -4, 2, {0, 1}},
        {"both negative", _DL::random_range_0_to, -4, -2, {0}},
        {"negatives kept", _DL::random_range_int, -4, 2, {-4, -3, -2, -1, 0, 1}},
        {"equal negatives", _DL::random_range_int, -7, -7, {-7}},
        {"magnitudes with a sign", _DL::random_sign_A_to_B, -3, 1, {-2, -1, 1, 2}},
        {"a zero magnitude", _DL::random_sign_A_to_B, 0, -2, {-1, 0, 1}},
    };
    srand48(kSeed);
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::set<int> seen;
        for (int i = 0; i < kRuns; ++i)
            seen.insert(c.draw(c.a, c.b));
        EXPECT_EQ(seen, c.allowed);
    }
}

// Each case works out the number the seed gives first, seeds again, calls the helper and draws. If
// the helper had drawn, the next number would be a later one. The row 3 of 0 shows that an empty
// bag answers false although n exceeds m.
TEST(DLRandom, CertainAnswersDrawNothing) {
    struct Case {
        int n, m;
        bool expected;
    };
    for (Case c :
         {Case{0, 5, false}, Case{-1, 5, false}, Case{3, 0, false}, Case{5, 5, true}, Case{7, 5, true}}) {
        SCOPED_TRACE(std::to_string(c.n) + " of " + std::to_string(c.m));
        long expectedNext = firstDrawAfter(kSeed);
        srand48(kSeed);
        EXPECT_EQ(_DL::random_probability(c.n, c.m), c.expected);
        EXPECT_EQ(lrand48(), expectedNext) << "a number was drawn";
    }
    long expectedNext = firstDrawAfter(kSeed);
    srand48(kSeed);
    EXPECT_EQ(_DL::random_range_0_to(4, 4), 4);
    EXPECT_EQ(_DL::random_range_int(-2, -2), -2);
    EXPECT_EQ(GXUtil::getRandomInt(0), 0);
    EXPECT_EQ(lrand48(), expectedNext) << "equal bounds and an empty range draw nothing";
}

TEST(DLRandom, TheShuffledBagKeepsItsOdds) {
    struct Case {
        int n, m;
    };
    srand48(kSeed);
    for (Case c : {Case{1, 2}, Case{5, 10}, Case{1, 4}, Case{30, 40}, Case{50, 200}}) {
        SCOPED_TRACE(std::to_string(c.n) + " of " + std::to_string(c.m));
        int yes = 0;
        for (int i = 0; i < kRuns; ++i)
            yes += _DL::random_probability(c.n, c.m);
        // The standard deviation of a share over 2000 runs is at most about 0.011, so 0.05 leaves
        // more than four of them as margin.
        EXPECT_NEAR(double(yes) / kRuns, double(c.n) / c.m, 0.05);
    }
}

TEST(DLRandom, AShuffleOfFewerThanTwoElementsEndsAtOnce) {
    long expectedNext = firstDrawAfter(kSeed);
    srand48(kSeed);
    std::vector<int> none, one{42};
    _DL::upsetVector(none, 5);
    _DL::upsetVector(one, 5);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(one, std::vector<int>{42});
    EXPECT_EQ(lrand48(), expectedNext);

    std::vector<int> v{0, 1, 2, 3, 4, 5};
    _DL::upsetVector(v, 20);
    EXPECT_EQ(std::multiset<int>(v.begin(), v.end()), (std::multiset<int>{0, 1, 2, 3, 4, 5}));
    // A shuffle may by chance return the starting order, so this check holds because the seed
    // fixes the outcome.
    EXPECT_NE(v, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST(GXUtilRandom, APickFromAnEmptyListIsLoggedAndAnswersNone) {
    eng::clearLogLines();
    // The list holds pointers, so the answer for an empty list can be recognised as null.
    std::vector<int*> empty;
    EXPECT_EQ(GXUtil::getRandomChildOfVector(empty), nullptr);
    EXPECT_TRUE(eng::logContains("getRandomChildOfVector: a random pick from an empty list", "TQUtils"));

    srand48(kSeed);
    std::vector<std::string> names{"a", "b", "c"};
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(GXUtil::getRandomChildOfVector(names));
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));
}

// Removing 3 from {3, 1, 3, 2} leaves the later 3 in place, and a value that is not in the list
// changes nothing.
TEST(GXUtilRandom, RemovingTakesTheFirstEqualElementOnly) {
    std::vector<int> v{3, 1, 3, 2};
    GXUtil::removeChiledOfVector(v, 3);
    EXPECT_EQ(v, (std::vector<int>{1, 3, 2}));
    GXUtil::removeChiledOfVector(v, 9);
    EXPECT_EQ(v, (std::vector<int>{1, 3, 2}));
}

// The generator is seeded from the platform clock, so a headless run from a fixed start time draws the same
// numbers every time, and another start time draws others.
TEST(DLRandom, ARunFromAFixedStartTimeRepeats) {
    auto run = [](int64_t startMs) {
        // The clock must be set before the generator is seeded, since the seed is taken from it.
        eng::Clock::useVirtualTime(startMs);
        TQUtils::randomize();
        std::vector<int> draws;
        for (int i = 0; i < 20; ++i) {
            draws.push_back(_DL::random_range_0_to(0, 1000));
            draws.push_back(_DL::random_probability(1, 3));
            draws.push_back(_DL::random_sign_A_to_B(5, 50));
        }
        return draws;
    };
    std::vector<int> first = run(eng::Clock::kDefaultVirtualStartMs);
    EXPECT_EQ(run(eng::Clock::kDefaultVirtualStartMs), first);
    EXPECT_NE(run(eng::Clock::kDefaultVirtualStartMs + 1000), first);
    // The clock is shared by the whole test program, so real time is restored for the tests that
    // follow. The checks above do not end the test when they fail, so this line is still reached.
    eng::Clock::useRealTime();
}

}  // namespace
