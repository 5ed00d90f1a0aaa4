// The animation state: notifications and their order, completion counts, reverse play, queues, mixing,
// scales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/base/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "tests/skeleton/SkeletonFixtures.h"

namespace {

using skel::AnimationState;
using skel::EventType;
using skel::TrackEntry;

// Tolerance for times and poses that are summed or interpolated in floats.
constexpr float kEps = 1e-4f;

// Writes notifications as "start aniOnce", "complete aniIdle 2", "event aniOnce hit x 3", "end aniOnce".
struct Recorder {
    std::vector<std::string> lines;
    std::string prefix;

    // The returned function keeps a pointer to this Recorder, so the Recorder must not be moved or
    // destroyed while the listener can still be called. Copies of the function all write to the
    // same lines.
    skel::AnimationListener listener() {
        return [this](TrackEntry& entry, EventType type, const skel::Event* event, int loopCount) {
            // Indexed by the value of EventType, so the names must stay in the order of its
            // enumerators.
            static const char* kNames[] = {"start", "end", "complete", "event"};
            std::string line = prefix + kNames[int(type)] + " " + entry.animation().name();
            if (type == EventType::Complete) line += " " + std::to_string(loopCount);
            // The event pointer is tested before use, since the other notifications come without a
            // key to describe.
            if (event)
                line += " " + event->data->name + " " + event->stringValue + " " +
                        std::to_string(event->intValue);
            lines.push_back(line);
        };
    }
    // Hands over the lines and leaves the list empty, so each check sees just what was heard since
    // the previous take().
    std::vector<std::string> take() { return std::exchange(lines, {}); }
};

class AnimationStateTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(loaded_.data, nullptr);
        state_.setListener(recorder_.listener());
    }
    // Repeats equal updates, for cases where the number of steps matters and not just the total
    // time.
    void steps(float dt, int count) {
        for (int i = 0; i < count; ++i)
            state_.update(dt);
    }
    // update() moves time and sends notifications, but the bones change only in apply(), so the
    // pose is applied before it is read.
    float boneRotation() {
        state_.apply(skeleton_);
        return skeleton_.findBone("bone")->rotation;
    }
    float manX() {
        state_.apply(skeleton_);
        return skeleton_.findBone("man")->x;
    }

    // The skeleton and the state are both built from this data, so it has to be declared before
    // them.
    skeltest::Loaded loaded_ = skeltest::loadFixture("box.json");
    skel::Skeleton skeleton_{*loaded_.data};
    AnimationState state_{*loaded_.data};
    Recorder recorder_;
};

TEST_F(AnimationStateTest, StartIsHeardBeforeSetAnimationReturns) {
    TrackEntry* idle = state_.setAnimation(0, "aniIdle", true);
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(recorder_.take(), std::vector<std::string>{"start aniIdle"});
    EXPECT_EQ(idle->trackIndex(), 0);
    EXPECT_TRUE(idle->loop);
    EXPECT_EQ(state_.getCurrent(0), idle);

    // Replacing the current entry without a mix ends the old one first and then starts the new
    // one, both inside the call. The track is reused, so the count stays 1.
    TrackEntry* once = state_.setAnimation(0, "aniOnce", false);
    EXPECT_EQ(recorder_.take(), (std::vector<std::string>{"end aniIdle", "start aniOnce"}));
    EXPECT_EQ(state_.getCurrent(0), once);
    EXPECT_EQ(state_.trackCount(), 1);
}

TEST_F(AnimationStateTest, EventsAreHeardWhenPlaybackPassesThem) {
    state_.setAnimation(0, "aniOnce", false);
    recorder_.take();
    // The "hit" key lies after 0.2 s and no later than 0.25 s, so this step stops short of it and
    // the next one, to 0.3 s, passes it.
    state_.update(0.2f);
    EXPECT_TRUE(recorder_.take().empty());
    state_.update(0.1f);
    EXPECT_EQ(recorder_.take(), std::vector<std::string>{"event aniOnce hit x 3"});
    EXPECT_NEAR(state_.getCurrent(0)->time, 0.3f, kEps);
}

// One run of the completion test: which animation to play, how many updates of dt to make, and the
// "complete" lines expected in order.
struct CompletionCase {
    const char* animation;
    bool loop;
    float dt;
    int steps;
    std::vector<std::string> completes;
};

TEST_F(AnimationStateTest, CompletionCountsForLoopingAndNonLoopingEntries) {
    const CompletionCase cases[] = {
        {"aniOnce", false, 0.125f, 8, {"complete aniOnce 1"}},
        {"aniIdle", true, 0.25f, 10, {"complete aniIdle 1", "complete aniIdle 2"}},
        {"aniIdle", true, 3.5f, 1, {"complete aniIdle 3"}},    // at most one per update
        {"aniTurn", false, 0.25f, 3, {"complete aniTurn 1"}},  // no duration: complete on the first step
        {"aniIdle", true, -0.25f, 8, {}},                      // backward play never completes
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animation << " dt " << c.dt);
        state_.setAnimation(0, c.animation, c.loop);
        // Each case replaces the entry of the one before on the same track; this drops the lines
        // from that change.
        recorder_.take();
        steps(c.dt, c.steps);
        std::vector<std::string> completes;
        for (const std::string& line : recorder_.take()) {
            // Searching backwards from position 0 can match only at the start of the line, so this
            // is a prefix test.
            if (line.rfind("complete", 0) == 0) completes.push_back(line);
        }
        EXPECT_EQ(completes, c.completes);
    }
}

TEST_F(AnimationStateTest, FinishedEntryStaysAndHoldsItsLastPose) {
    TrackEntry* once = state_.setAnimation(0, "aniOnce", false);
    // A step of 1 s runs well past the 0.5 s duration. The entry is not removed at its end, and
    // the second update below must repeat neither the completion nor the event.
    state_.update(1);
    EXPECT_EQ(state_.getCurrent(0), once);
    EXPECT_TRUE(once->isComplete());
    EXPECT_NEAR(manX(), 15, kEps);
    recorder_.take();
    state_.update(1);
    EXPECT_TRUE(recorder_.take().empty());
    EXPECT_NEAR(manX(), 15, kEps);
}

TEST_F(AnimationStateTest, NegativeStepsPlayBackwards) {
    // Play from the end backwards the way the skeleton node does it: run forward to just before the end, then
    // turn the time scale negative.
    TrackEntry* once = state_.setAnimation(0, "aniOnce", false);
    state_.update(once->duration() - 0.01f);
    EXPECT_NEAR(once->time, 0.49f, kEps);
    state_.timeScale = -1;
    // The forward run already passed "hit", so that line is dropped to leave only what backward
    // play reports.
    recorder_.take();
    state_.update(0.2f);
    EXPECT_NEAR(once->time, 0.29f, kEps);
    // "man" moves from 5 to 15 over 0.5 s, so at 0.29 s it stands at 5 + 5.8 = 10.8.
    EXPECT_NEAR(manX(), 5 + 10 * 0.29f / 0.5f, kEps);
    EXPECT_TRUE(recorder_.take().empty());
    // Goes from 0.29 to 0.09 and crosses the key again, so an event is heard in either direction.
    state_.update(0.2f);
    EXPECT_EQ(recorder_.take(), std::vector<std::string>{"event aniOnce hit x 3"});
    state_.update(1);
    // The time itself is not held at zero: 0.09 - 1 = -0.91. Only the pose stays at the first key.
    EXPECT_LT(once->time, 0);
    EXPECT_NEAR(manX(), 5, kEps);  // holds the first pose
    EXPECT_TRUE(recorder_.take().empty());

    // A looping animation wraps below zero.
    state_.timeScale = 1;
    // The state's scale is back at 1 and the entry runs at -1, so the time becomes -0.25. With
    // looping that reads as 0.75 s, which is 90 + 90 * 0.75 = 157.5 degrees.
    TrackEntry* idle = state_.setAnimation(0, "aniIdle", true);
    idle->timeScale = -1;
    state_.update(0.25f);
    EXPECT_NEAR(boneRotation(), 90 + 67.5f, kEps);
}

TEST_F(AnimationStateTest, QueuedEntryTakesOverWhenThePreviousOneEnds) {
    state_.setAnimation(0, "aniOnce", false);
    TrackEntry* idle = state_.addAnimation(0, "aniIdle", true, 0);
    ASSERT_NE(idle, nullptr);
    // A delay of 0 means "when the previous entry ends", and is replaced on queueing by that
    // entry's duration of 0.5.
    EXPECT_FLOAT_EQ(idle->delay, 0.5f);
    EXPECT_EQ(state_.getCurrent(0)->next(), idle);
    recorder_.take();
    state_.update(0.25f);
    EXPECT_EQ(recorder_.take(), std::vector<std::string>{"event aniOnce hit x 3"});
    // Reaches 0.625 s, which is 0.125 past the end. The finishing entry reports its completion and
    // its end before the next one starts.
    state_.update(0.375f);
    EXPECT_EQ(recorder_.take(),
              (std::vector<std::string>{"complete aniOnce 1", "end aniOnce", "start aniIdle"}));
    EXPECT_EQ(state_.getCurrent(0), idle);
    EXPECT_NEAR(idle->time, 0.125f, kEps);  // the rest of the step
}

TEST_F(AnimationStateTest, QueueDelaysCountFromThePreviousStartOrEnd) {
    // A positive delay counts from the previous entry's start.
    state_.setAnimation(0, "aniIdle", true);
    TrackEntry* once = state_.addAnimation(0, "aniOnce", false, 0.3f);
    state_.update(0.25f);
    EXPECT_NE(state_.getCurrent(0), once);
    state_.update(0.25f);
    EXPECT_EQ(state_.getCurrent(0), once);
    // Due at 0.3 s and reached by the step to 0.5 s, so the entry has already played the remaining
    // 0.2.
    EXPECT_NEAR(once->time, 0.2f, kEps);

    // With a mix, a queued entry starts that much before the previous one ends.
    state_.data().setMix("aniOnce", "aniIdle", 0.2f);
    TrackEntry* idle = state_.addAnimation(0, "aniIdle", true, 0);
    EXPECT_FLOAT_EQ(idle->delay, 0.3f);
}

TEST_F(AnimationStateTest, DelayedEntryOnAnEmptyTrackStartsAtOnceAndWaits) {
    // With nothing before it the entry becomes current and reports its start inside the call, but
    // its time stands at 0 until the delay is used up.
    TrackEntry* late = state_.addAnimation(1, "aniOnce", false, 0.5f);
    EXPECT_EQ(recorder_.take(), std::vector<std::string>{"start aniOnce"});
    EXPECT_EQ(state_.getCurrent(1), late);
    state_.update(0.25f);
    EXPECT_FLOAT_EQ(late->time, 0);
    EXPECT_TRUE(recorder_.take().empty());
    // 0.75 s have gone by in all; less the delay of 0.5, the entry stands at 0.25 s, exactly
    // enough to reach "hit".
    state_.update(0.5f);
    EXPECT_NEAR(late->time, 0.25f, kEps);
    EXPECT_EQ(recorder_.take(), std::vector<std::string>{"event aniOnce hit x 3"});
}

TEST_F(AnimationStateTest, MixingCrossFadesSharedPropertiesAndFadesTheRestToSetup) {
    // The pair is given as from, then to, and the duration applies to a change in that direction.
    state_.data().setMix("aniIdle", "aniTurn", 0.5f);
    state_.setAnimation(0, "aniIdle", true);
    state_.update(0.5f);
    EXPECT_NEAR(boneRotation(), 135, kEps);

    TrackEntry* turn = state_.setAnimation(0, "aniTurn", false);
    ASSERT_NE(turn->mixingFrom(), nullptr);
    EXPECT_FLOAT_EQ(turn->mixDuration(), 0.5f);
    state_.update(0.25f);
    // Halfway: the outgoing pose (157.5 at 0.75 s) moved half of the short way to the new one (0).
    EXPECT_NEAR(boneRotation(), 78.75f, kEps);
    // The fade has now had its full 0.5 s, so the old pose no longer counts. One further small
    // step follows before the outgoing entry is expected to be gone.
    state_.update(0.25f);
    EXPECT_NEAR(boneRotation(), 0, kEps);
    state_.update(0.01f);
    EXPECT_EQ(turn->mixingFrom(), nullptr);

    // aniOnce keys only "man", aniTurn only "bone": each fades between its pose and the setup pose.
    state_.data().setMix("aniOnce", "aniTurn", 0.5f);
    state_.setAnimation(0, "aniOnce", false);
    state_.update(0.5f);
    EXPECT_NEAR(manX(), 15, kEps);
    state_.setAnimation(0, "aniTurn", false);
    state_.update(0.25f);
    // The outgoing 15 is halfway to the setup value 5, which gives 10. Likewise the bone is
    // halfway from its setup 90 to the new 0, which gives 45.
    EXPECT_NEAR(manX(), 10, kEps);
    // Read straight from the skeleton, because manX() has just applied the state for the same
    // moment.
    EXPECT_NEAR(skeleton_.findBone("bone")->rotation, 45, kEps);

    // Pairs without their own duration use the default; a default of 0 means no fade.
    EXPECT_EQ(state_.setAnimation(0, "aniIdle", true)->mixingFrom(), nullptr);
    state_.data().setDefaultMix(0.3f);
    EXPECT_FLOAT_EQ(state_.setAnimation(0, "aniSwap", true)->mixDuration(), 0.3f);
    // An unknown animation name is refused with false.
    EXPECT_FALSE(state_.data().setMix("aniIdle", "nothing", 1));
}

TEST_F(AnimationStateTest, TimeScalesOfEntryAndState) {
    TrackEntry* idle = state_.setAnimation(0, "aniIdle", true);
    idle->timeScale = 2;
    state_.timeScale = 0.5f;
    // Both scales multiply: 0.5 s * 0.5 * 2 = 0.5 s. lastTime() holds the time before this step.
    state_.update(0.5f);
    EXPECT_FLOAT_EQ(idle->time, 0.5f);
    EXPECT_FLOAT_EQ(idle->lastTime(), 0);

    // Paused: time stands and nothing is heard, not even the key at the start.
    TrackEntry* steps = state_.setAnimation(0, "aniSteps", false);
    steps->timeScale = 0;
    recorder_.take();
    state_.update(1);
    EXPECT_TRUE(recorder_.take().empty());
    // The key at time 0 was held back and not lost: it is reported by the first step that really
    // moves.
    steps->timeScale = 1;
    state_.update(0.25f);
    EXPECT_EQ(recorder_.take(), std::vector<std::string>{"event aniSteps step  1"});
}

TEST_F(AnimationStateTest, ClearingEndsEntriesAndKeepsThePose) {
    state_.setAnimation(0, "aniIdle", true);
    state_.setAnimation(2, "aniOnce", false);
    state_.addAnimation(2, "aniSwap", false, 0);
    state_.update(0.25f);
    float pose = boneRotation();
    recorder_.take();
    state_.clearTrack(0);
    EXPECT_EQ(recorder_.take(), std::vector<std::string>{"end aniIdle"});
    EXPECT_EQ(state_.getCurrent(0), nullptr);
    // Clearing does not put the bones back to the setup pose. apply() still runs track 2 here, but
    // aniOnce keys only "man", so the bone keeps its rotation.
    EXPECT_FLOAT_EQ(boneRotation(), pose);
    state_.clearTracks();
    EXPECT_EQ(recorder_.take(), std::vector<std::string>{"end aniOnce"});  // the queued entry never started
    EXPECT_EQ(state_.getCurrent(2), nullptr);
}

TEST_F(AnimationStateTest, ListenersMayChangeTheStateWhileBeingTold) {
    Recorder own;
    own.prefix = "entry ";
    TrackEntry* once = state_.setAnimation(0, "aniOnce", false);
    // Set after setAnimation() has returned, so this listener misses the entry's start. It belongs
    // to this entry alone and therefore hears nothing of aniIdle either.
    once->listener = own.listener();
    // The usual pattern: when the one-shot completes, loop the idle animation.
    state_.setListener([&](TrackEntry& entry, EventType type, const skel::Event* event, int loops) {
        recorder_.listener()(entry, type, event, loops);
        if (type == EventType::Complete && entry.animation().name() == "aniOnce") {
            state_.setAnimation(0, "aniIdle", true);
        }
    });
    recorder_.take();
    state_.update(0.5f);
    EXPECT_EQ(recorder_.take(), (std::vector<std::string>{"event aniOnce hit x 3", "complete aniOnce 1",
                                                          "end aniOnce", "start aniIdle"}));
    // Being replaced from inside the state's listener does not cost the entry its own
    // notifications: it still hears its completion and its end.
    EXPECT_EQ(own.take(), (std::vector<std::string>{"entry event aniOnce hit x 3", "entry complete aniOnce 1",
                                                    "entry end aniOnce"}));
    EXPECT_EQ(state_.getCurrent(0)->animation().name(), "aniIdle");

    // A listener that clears everything on start leaves an empty, working state.
    state_.setListener([&](TrackEntry&, EventType type, const skel::Event*, int) {
        if (type == EventType::Start) state_.clearTracks();
    });
    // The entry is cleared before the call returns, so its result is not used here.
    state_.setAnimation(1, "aniOnce", false);
    EXPECT_EQ(state_.getCurrent(1), nullptr);
    // An update with every track empty must simply do nothing.
    state_.update(1);
}

TEST_F(AnimationStateTest, UnknownAnimationsAndTracksAreRefused) {
    eng::clearLogLines();
    EXPECT_EQ(state_.setAnimation(0, "aniNothing", false), nullptr);
    EXPECT_TRUE(eng::logContains("animation not found: aniNothing", "skeleton"));
    EXPECT_EQ(state_.addAnimation(0, "aniNothing", false, 0), nullptr);
    EXPECT_EQ(state_.setAnimation(-1, "aniOnce", false), nullptr);
    // Valid track indices run from 0 to kMaxTracks - 1, so the limit itself is refused just like
    // -1.
    EXPECT_EQ(state_.setAnimation(AnimationState::kMaxTracks, "aniOnce", false), nullptr);
    EXPECT_TRUE(eng::logContains("animation track out of range", "skeleton"));
    EXPECT_EQ(state_.getCurrent(3), nullptr);
    // Refused calls must leave no trace: no track is created and no listener is called. Merely
    // asking for track 3 creates nothing either.
    EXPECT_EQ(state_.trackCount(), 0);
    EXPECT_TRUE(recorder_.take().empty());
}

}  // namespace
