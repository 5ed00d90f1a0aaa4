// The scheduler: ordering of updates and timers, firing counts for a table of intervals, repeats and delays,
// unscheduling from inside callbacks, paused targets, bad times and functions queued from other threads.
#include "platform/engine/scene/Scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/base/Log.h"

namespace {

// Drives a Scheduler directly, with no Director or nodes, by calling update() by hand with frames
// of a sixtieth of a second, so the number of firings can be worked out from the frame count. Each
// test has its own scheduler, and its callbacks write to local counters or lists that are checked
// between updates. A timer is identified by its key and target together, a per-frame update by its
// target alone. Within one update, queued functions come first, then updates by priority, then
// timers.
constexpr float kFrame = 1.0f / 60;
// Only the addresses matter, and there are two so that timers with equal keys can be told apart.
int gTargetA, gTargetB;  // addresses used as plain, non-node targets

// The inner timer joins the same target while that target's timers are being run, and must still
// wait a frame. The third update shows that neither fires again, and both keys are gone
// afterwards.
TEST(Scheduler, OneShotScheduledInsideAnUpdateRunsInTheNextOne) {
    eng::Scheduler s;
    std::vector<std::string> calls;
    s.scheduleOnce(
        [&](float) {
            calls.push_back("outer");
            s.scheduleOnce([&](float) { calls.push_back("inner"); }, &gTargetA, 0, "inner");
        },
        &gTargetA, 0, "outer");
    s.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
    s.update(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
    s.update(kFrame);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_FALSE(s.isScheduled("outer", &gTargetA));
    EXPECT_FALSE(s.isScheduled("inner", &gTargetA));
}

// The second call takes over the timer, so the first function is dropped before it ever runs.
// Later its counter moves only through the timer on the other target.
TEST(Scheduler, SchedulingTheSameKeyReplacesInPlace) {
    eng::Scheduler s;
    int first = 0, second = 0;
    s.schedule([&](float) { ++first; }, &gTargetA, 0, false, "tick");
    s.schedule([&](float) { ++second; }, &gTargetA, 0, false, "tick");
    s.update(kFrame);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The same key on another target is a different timer.
    s.schedule([&](float) { ++first; }, &gTargetB, 0, false, "tick");
    s.update(kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
}

TEST(Scheduler, UpdatesRunByPriorityBeforeTimers) {
    eng::Scheduler s;
    std::vector<std::string> order;
    // These are left unset because only their addresses are used. Updates carry no key, so three
    // of them need three targets.
    int p1, p2, p3;
    s.schedule([&](float) { order.push_back("timer"); }, &gTargetA, 0, false, "t");
    s.scheduleUpdate([&](float) { order.push_back("update 5"); }, &p1, 5, false);
    s.scheduleUpdate([&](float) { order.push_back("update -3"); }, &p2, -3, false);
    s.scheduleUpdate([&](float) { order.push_back("update 5 later"); }, &p3, 5, false);
    s.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"update -3", "update 5", "update 5 later", "timer"}));
}

// An interval of 0 fires every frame, repeat counts the firings after the first, and delay is the
// wait before the first one.
struct TimingCase {
    const char* name;
    float interval;
    unsigned repeat;
    float delay;
    int frames;
    int expectedCalls;
};

class SchedulerTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SchedulerTiming, FiresTheExpectedNumberOfTimes) {
    const TimingCase& c = GetParam();
    eng::Scheduler s;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, &gTargetA, c.interval, c.repeat, c.delay, false, "k");
    for (int i = 0; i < c.frames; ++i)
        s.update(kFrame);
    // The case name is printed here because it contains spaces, which googletest does not accept
    // in test names.
    EXPECT_EQ(calls, c.expectedCalls) << c.name;
}

// At 60 frames a second, 0.1 s is 6 frames, so 60 frames give 10 calls. A delay of 0.5 s is 30
// frames, hence nothing after 29 and one call after 30. In the last case the calls come at frame
// 15 (0.25 s) and frame 45 (0.5 s later), and repeat 1 ends it there.
INSTANTIATE_TEST_SUITE_P(Table, SchedulerTiming,
                         ::testing::Values(TimingCase{"every frame", 0, eng::Scheduler::kRepeatForever, 0, 10,
                                                      10},
                                           TimingCase{"one-shot", 0, 0, 0, 10, 1},
                                           TimingCase{"0.1 s interval over one second", 0.1f,
                                                      eng::Scheduler::kRepeatForever, 0, 60, 10},
                                           TimingCase{"delay 0.5 then stop", 0, 0, 0.5f, 29, 0},
                                           TimingCase{"delay 0.5 reached", 0, 0, 0.5f, 30, 1},
                                           TimingCase{"repeat 2 means three firings", 0, 2, 0, 10, 3},
                                           TimingCase{"delay then interval", 0.5f, 1, 0.25f, 60, 2}));

TEST(Scheduler, IntervalTimerGetsTheTimeSinceItLastFired) {
    eng::Scheduler s;
    std::vector<float> dts;
    s.schedule([&](float dt) { dts.push_back(dt); }, &gTargetA, 0.1f, false, "audio");
    for (int i = 0; i < 12; ++i)
        s.update(kFrame);
    // Twelve frames make 0.2 s, so the timer fires on frames 6 and 12.
    ASSERT_EQ(dts.size(), 2u);
    EXPECT_NEAR(dts[0], 0.1f, 1e-4);
    // A long frame is one call with a long dt, not a burst of catch-up calls.
    s.update(0.35f);
    ASSERT_EQ(dts.size(), 3u);
    // The timer had just fired on frame 12 with nothing carried over, so the dt is the whole 0.35
    // s although the interval fits into it three times.
    EXPECT_NEAR(dts[2], 0.35f, 1e-4);
}

// The first callback removes its own timer while running and then goes on using its captures, so
// the function must outlive its removal. It also removes the other timer before that one's turn in
// the same update, and an unknown key is simply ignored.
TEST(Scheduler, UnschedulingFromInsideCallbacks) {
    eng::Scheduler s;
    int self = 0, other = 0;
    s.schedule(
        [&](float) {
            ++self;
            s.unschedule("self", &gTargetA);
            s.unschedule("other", &gTargetB);
            s.unschedule("never scheduled", &gTargetB);
        },
        &gTargetA, 0, false, "self");
    s.schedule([&](float) { ++other; }, &gTargetB, 0, false, "other");
    s.update(kFrame);
    s.update(kFrame);
    EXPECT_EQ(self, 1);
    EXPECT_EQ(other, 0);
}

// Updates run before timers, so the timer is already gone when its turn would come in the first
// frame.
TEST(Scheduler, AnUpdateCanRemoveAllOfItsTarget) {
    eng::Scheduler s;
    int updates = 0, timer = 0;
    s.scheduleUpdate(
        [&](float) {
            ++updates;
            s.unscheduleAllForTarget(&gTargetA);
        },
        &gTargetA, 0, false);
    s.schedule([&](float) { ++timer; }, &gTargetA, 0, false, "t");
    s.update(kFrame);
    s.update(kFrame);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(timer, 0);
    EXPECT_FALSE(s.isUpdateScheduled(&gTargetA));
}

// The delay needs 30 frames: 15 pass before the pause and 15 after it. The 60 paused frames must
// not fire the timer, and losing the first 15 would leave it short at the end.
TEST(Scheduler, PausedTargetsWaitAndKeepTheirTime) {
    eng::Scheduler s;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, &gTargetA, 0, 0, 0.5f, false, "later");
    for (int i = 0; i < 15; ++i)
        s.update(kFrame);
    s.pauseTarget(&gTargetA);
    for (int i = 0; i < 60; ++i)
        s.update(kFrame);
    EXPECT_EQ(calls, 0);
    s.resumeTarget(&gTargetA);
    for (int i = 0; i < 15; ++i)
        s.update(kFrame);
    EXPECT_EQ(calls, 1);
}

TEST(Scheduler, BadTimesAreTakenAsZeroAndLogged) {
    eng::clearLogLines();
    eng::Scheduler s;
    int calls = 0;
    // With both the negative interval and the NaN delay read as 0, the one-shot is due in the very
    // first update.
    s.schedule([&](float) { ++calls; }, &gTargetA, -1.0f, 0, std::nanf(""), false, "bad");
    s.update(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(eng::logContains("taken as 0", eng::kEngineTag));
    s.update(std::nanf(""));  // a bad frame step counts as no time
}

TEST(Scheduler, FunctionsQueuedFromOtherThreadsRunFirst) {
    eng::Scheduler s;
    std::vector<std::string> order;
    s.scheduleUpdate([&](float) { order.push_back("update"); }, &gTargetA, 0, false);
    // Joining before the update guarantees the function is already queued. It runs inside update()
    // on this thread, so the list needs no lock.
    std::thread([&] { s.performFunctionInMainThread([&] { order.push_back("queued"); }); }).join();
    s.update(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"queued", "update"}));
}

}  // namespace
