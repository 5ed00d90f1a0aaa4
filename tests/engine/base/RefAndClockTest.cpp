// The autorelease pool, RefPtr and the create helpers, virtual time over many frames, and the game's log
// line format.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/base/Clock.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"

namespace {

struct Probe : eng::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    // Counts through the caller's pointer, so the int must outlive the probe, including one that
    // dies later when the pool is cleared.
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

TEST(Ref, PoolFreesWhatNobodyRetained) {
    int deaths = 0;
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    // autorelease() gives the creator's reference to the pool without raising the count. With the
    // retain below, kept stands at 2 and dropped at 1, so clear() leaves 1 and 0.
    kept->autorelease();
    dropped->autorelease();
    kept->retain();
    eng::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST(Ref, RefPtrHoldsAndReleases) {
    int deaths = 0;
    {
        eng::RefPtr<Probe> a(new Probe(&deaths));
        a->release();  // the RefPtr now owns the only reference
        eng::RefPtr<Probe> b = a;
        EXPECT_EQ(a->getReferenceCount(), 2u);
        // The count goes from 2 to 1 because b still holds the probe; it dies when b leaves the
        // scope.
        a.reset();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

// A kind whose initialiser succeeds or fails on request, counting how many instances died.
struct Initialised : eng::Ref {
    ~Initialised() override { ++deaths; }
    bool init(bool succeed, int value) {
        this->value = value;
        return succeed;
    }
    int value = 0;
    // Static because instances that fail to initialise are gone before the test could look at
    // them; the test sets it to zero first.
    static inline int deaths = 0;
};

TEST(Ref, CreateHelpersPoolWhatInitialisedAndFreeWhatFailed) {
    Initialised::deaths = 0;
    auto& pool = eng::AutoreleasePool::getInstance();
    // Empties what was pooled earlier, so that the size of 0 checked below speaks for the two
    // failed creations alone.
    pool.clear();
    EXPECT_EQ(eng::createInit<Initialised>(false, 1), nullptr);
    EXPECT_EQ(eng::createWith<Initialised>([](Initialised&) { return false; }), nullptr);
    EXPECT_EQ(Initialised::deaths, 2) << "a failed initialiser frees the object at once";
    EXPECT_EQ(pool.size(), 0u);

    Initialised* made = eng::createInit<Initialised>(true, 7);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->value, 7);
    // autoreleased() takes an object as constructed, without running an initialiser, and returns
    // the same pointer for use in an expression.
    Initialised* manual = eng::autoreleased(new Initialised());
    EXPECT_TRUE(pool.contains(made) && pool.contains(manual));
    EXPECT_EQ(made->getReferenceCount(), 1u) << "the pool holds the creator's reference";
    EXPECT_EQ(eng::autoreleased<Initialised>(nullptr), nullptr);
    pool.clear();
    // Two failed instances plus the two the pool has just let go, made and manual.
    EXPECT_EQ(Initialised::deaths, 4);
}

TEST(Clock, VirtualTimeDoesNotDriftOverManyFrames) {
    eng::Clock::useVirtualTime(1000);
    // 36,000 steps of 1/60 s make 600 s. Cutting each step to 16 whole milliseconds would give
    // 576,000 instead of 600,000, so the clock has to carry the fractions.
    for (int i = 0; i < 60 * 600; ++i)
        eng::Clock::advance(1.0 / 60);
    EXPECT_EQ(eng::Clock::milliseconds(), 1000 + 600'000);
    // A negative or NaN step leaves the time where it was.
    eng::Clock::advance(-1);
    eng::Clock::advance(std::nan(""));
    EXPECT_EQ(eng::Clock::milliseconds(), 1000 + 600'000);
    // The clock is static state, so virtual time would otherwise carry over into later tests.
    eng::Clock::useRealTime();
}

TEST(Log, FunctionLinesUseTheGameFormat) {
    eng::clearLogLines();
    eng::logFunction(eng::LogLevel::Debug, "TQUtils", "addEffect", "Not found sound file: a.mp3");
    auto lines = eng::logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].tag, "TQUtils");
    EXPECT_EQ(lines[0].message, "addEffect: Not found sound file: a.mp3");
    EXPECT_TRUE(eng::logContains("Not found", "TQUtils"));
    // The same text under another tag does not match: the tag narrows the search.
    EXPECT_FALSE(eng::logContains("Not found", "engine"));
}

}  // namespace
