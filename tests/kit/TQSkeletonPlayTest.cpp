// Playing skeleton animations: reverse play, track bookkeeping and completion, listeners, event times, mixes.
//
// Nodes stay out of the scene, so only the test's own update calls move them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene/Scene.h"
#include "platform/skeleton/Animation.h"
#include "tests/kit/TQSkeletonFixture.h"

namespace {

// Tolerance for track times; interpolated poses are compared more loosely.
constexpr float kEps = 1e-4f;

// Gives a test one box node in its setup pose. The expected numbers rest on two animations:
// "aniOnce" lasts half a second and moves the man bone, "aniIdle" lasts one second and turns
// "bone" by 90 degrees.
class SkeletonPlay : public mivel::test::SkeletonFixture {
protected:
    void SetUp() override {
        SkeletonFixture::SetUp();
        node = createBox();
        ASSERT_NE(node, nullptr);
    }
    // The man bone's local x, which "aniOnce" moves from 5 to 15 over its half second.
    float manX() { return node->findBone("man")->x; }

    // No reference is taken here. Outside the scene the node lives on its creation reference,
    // which a harness step drains, so a test that steps must add the node to the scene first.
    TQSkeletonAnimation* node = nullptr;
};

TEST_F(SkeletonPlay, ReversePlayStartsAtTheEndAndRunsBackToTheStart) {
    skel::TrackEntry* entry = node->playAnimationReverse("aniOnce", false);
    ASSERT_NE(entry, nullptr);
    // Reverse play starts 0.01 before the end: 0.5 - 0.01 = 0.49.
    EXPECT_NEAR(entry->time, 0.49f, kEps);
    EXPECT_FLOAT_EQ(node->getTimeScale(), -1);
    // The pose is applied by the play call itself, before any update: 5 + 10 * 0.49 / 0.5 = 14.8.
    EXPECT_NEAR(manX(), 5 + 10 * 0.49f / 0.5f, 1e-3);

    node->update(0.2f);
    EXPECT_NEAR(entry->time, 0.29f, kEps);
    EXPECT_NEAR(manX(), 5 + 10 * 0.29f / 0.5f, 1e-3);

    // 0.29 - 0.4 would put the time at -0.11, before the first key.
    node->update(0.4f);
    EXPECT_NEAR(manX(), 5, 1e-3);  // held at the first pose once past the start

    // The next forward play undoes the reverse time scale.
    skel::TrackEntry* forward = node->playAnimation("aniOnce", false);
    ASSERT_NE(forward, nullptr);
    EXPECT_FLOAT_EQ(node->getTimeScale(), 1);
    node->update(0.1f);
    EXPECT_NEAR(forward->time, 0.1f, kEps);
}

TEST_F(SkeletonPlay, LoopingReversePlayRunsFromTheEndOfItsLastPass) {
    skel::TrackEntry* entry = node->playAnimationReverse("aniIdle", true);
    ASSERT_NE(entry, nullptr);
    // A looping reverse play starts 10000 passes in, at 9999.99, so it has that many passes to run
    // back through. Floats near 10000 lie about 0.001 apart, hence the wide tolerance.
    EXPECT_NEAR(entry->time, 10000 * 1.0f - 0.01f, 1e-2);
    float before = node->findBone("bone")->rotation;
    node->update(0.25f);
    // A quarter second back is 22.5 degrees. A time error of 0.001 is already 0.09 degrees, so the
    // tolerance is 0.1.
    EXPECT_NEAR(node->findBone("bone")->rotation, before - 0.25f * 90, 0.1);
}

TEST_F(SkeletonPlay, UnknownAnimationsPlayNothing) {
    EXPECT_EQ(node->playAnimation("nope", false), nullptr);
    EXPECT_EQ(node->playAnimationReverse("nope", false), nullptr);
    EXPECT_EQ(node->addAnimation("nope", false, 1), nullptr);
    // The failed reverse play must leave the time scale alone, or later animations would run
    // backwards.
    EXPECT_FLOAT_EQ(node->getTimeScale(), 1);
    EXPECT_EQ(node->getPlayingAnimationName(0), "");
}

TEST_F(SkeletonPlay, PausedTimeScaleSurvivesAPlay) {
    node->pauseAllAnimation();
    // A play resets the scale left by a reverse play but must not lift a pause: the entry is
    // created, yet its time stays at 0.
    skel::TrackEntry* entry = node->playAnimation("aniOnce", false);
    node->update(0.3f);
    EXPECT_FLOAT_EQ(entry->time, 0);
    node->resumeAllAnimation(2);
    node->update(0.1f);
    // Only the update after resuming counts, at double speed: 0.1 * 2 = 0.2.
    EXPECT_NEAR(entry->time, 0.2f, kEps);
}

TEST_F(SkeletonPlay, EntriesPauseResumeAndSeekOnTheirOwn) {
    skel::TrackEntry* idle = node->playAnimation("aniIdle", true, 0);
    skel::TrackEntry* once = node->playAnimation("aniOnce", false, 1);
    // Pausing works on the single entry, so the other track keeps running under the same updates.
    node->pauseAnimation(once);
    node->update(0.2f);
    EXPECT_NEAR(idle->time, 0.2f, kEps);
    EXPECT_FLOAT_EQ(once->time, 0);
    // From here 0.2 seconds at half speed bring this entry to 0.1, while the other goes from 0.75
    // to 0.95, short of its one-second end.
    node->resumeAnimation(once, 0.5f);
    node->seekAnimation(idle, 0.75f);
    node->update(0.2f);
    EXPECT_NEAR(idle->time, 0.95f, kEps);
    EXPECT_NEAR(once->time, 0.1f, kEps);
    // Null entries are ignored.
    node->pauseAnimation(nullptr);
    node->seekAnimation(nullptr, 1);
}

TEST_F(SkeletonPlay, TracksRecordWhatStartedAndWhenItCompleted) {
    EXPECT_EQ(node->getAnimationName(1), "");
    EXPECT_TRUE(node->isSkeletonAniCompleted(1));  // nothing on the track
    // A track number beyond those in use is answered, not treated as an error.
    EXPECT_FALSE(node->isAnimationLoop(99));

    node->playAnimation("aniOnce", false, 1);
    // Queuing does not count as starting, so the track still reports the first animation and its
    // loop flag.
    node->addAnimation("aniIdle", true, 1);
    EXPECT_EQ(node->getAnimationName(1), "aniOnce");
    EXPECT_FALSE(node->isAnimationLoop(1));
    node->update(0.4f);
    EXPECT_FALSE(node->isSkeletonAniCompleted(1));
    // 0.4 + 0.1 reaches the half-second length exactly, which is enough for the handover.
    node->update(0.1f);
    // The queued entry takes over as the first one ends; its start is what the track records.
    EXPECT_EQ(node->getAnimationName(1), "aniIdle");
    EXPECT_EQ(node->getPlayingAnimationName(1), "aniIdle");
    EXPECT_TRUE(node->isAnimationLoop(1));
    // Completion belongs to the animation now on the track: the finished "aniOnce" no longer
    // counts, and the loop has not ended a pass yet.
    EXPECT_FALSE(node->isSkeletonAniCompleted(1));

    node->stopAnimation(1);
    EXPECT_EQ(node->getPlayingAnimationName(1), "");
    EXPECT_EQ(node->getAnimationName(1), "aniIdle");  // the last started stays known
    EXPECT_FALSE(node->isAnimationLoop(1));
}

TEST_F(SkeletonPlay, RuntimeStartsAreRecordedToo) {
    // Starts the animation on the runtime state, past the node's own play methods, so recording
    // cannot depend on those methods alone.
    node->getState().setAnimation(2, "aniSteps", false);
    EXPECT_EQ(node->getAnimationName(2), "aniSteps");
}

TEST_F(SkeletonPlay, CompletionReachesEntryListenersThenNodeListeners) {
    std::vector<std::string> heard;
    node->setCompleteListener([&](int track, int loops) {
        heard.push_back("node " + std::to_string(track) + "/" + std::to_string(loops));
    });
    node->setEndListener([&](int track) { heard.push_back("node end " + std::to_string(track)); });
    skel::TrackEntry* entry = node->playAnimation("aniIdle", true, 1);
    node->setTrackCompleteListener(entry, [&](int track, int loops) {
        heard.push_back("entry " + std::to_string(track) + "/" + std::to_string(loops));
    });
    // "aniIdle" has no event keys; were this listener called, its text would spoil the expected
    // list.
    node->setTrackEventListener(entry, [&](int, const skel::Event*) { heard.push_back("never: no keys"); });

    // The updates reach 0.6, 1.2 and 2.2 seconds. The first ends no pass and the other two end one
    // each, so the loop counts reported are 1 and 2.
    node->update(0.6f);
    EXPECT_TRUE(heard.empty());
    node->update(0.6f);
    node->update(1.0f);
    std::vector<std::string> expected = {"entry 1/1", "node 1/1", "entry 1/2", "node 1/2"};
    EXPECT_EQ(heard, expected);

    // Leaves only what stopping reports: an end, and no further completion.
    heard.clear();
    node->stopAllAnimation();
    EXPECT_EQ(heard, std::vector<std::string>{"node end 1"});
}

TEST_F(SkeletonPlay, AListenerMayClearItselfAndRemoveTheNode) {
    harness->scene()->addChild(node);
    harness->step();  // now the scene holds the only reference
    int calls = 0;
    node->setCompleteListener([&](int, int) {
        ++calls;
        // Replaces the listener while it is running. The next line still reads the captured node,
        // so the running function has to outlive its replacement.
        node->setCompleteListener(nullptr);
        node->removeFromParent();
    });
    node->playAnimation("aniOnce", false);
    node->update(0.5f);  // the last reference goes inside the listener; the node lasts until update returns
    // The node may be gone by now, so only the local counter is read.
    EXPECT_EQ(calls, 1);
}

TEST_F(SkeletonPlay, EventsAreHeardWithTheirValues) {
    std::vector<std::string> heard;
    node->setEventListener([&](int track, const skel::Event* event) {
        heard.push_back(std::to_string(track) + " " + event->data->name + " " + event->stringValue);
    });
    node->playAnimation("aniOnce", false);
    // Passes the key at 0.25 seconds once; the text heard is track, event name and string value.
    node->update(0.3f);
    EXPECT_EQ(heard, std::vector<std::string>{"0 hit x"});
}

TEST_F(SkeletonPlay, EventTimesFromTheEventTimelines) {
    const skel::Animation* once = node->getAnimation("aniOnce");
    ASSERT_NE(once, nullptr);
    // An event timeline and one of another kind are found by type, so the table below does not
    // depend on their order in the file.
    int eventTimeline = -1, otherTimeline = -1;
    for (size_t i = 0; i < once->timelines().size(); ++i)
        (once->timelines()[i]->type() == skel::TimelineType::Event ? eventTimeline : otherTimeline) = int(i);
    ASSERT_GE(eventTimeline, 0);
    ASSERT_GE(otherTimeline, 0);

    // A null text accepts any string value. Timeline -1 searches them all, and another number
    // picks one by index. The result is -1 when nothing matches, including for an index out of
    // range or a timeline of another kind; 0 is a real time, as "aniSteps" shows, so callers must
    // test for negative values.
    struct Case {
        const char* animation;
        const char* event;
        const char* text;
        int timeline;
        float time;
    } cases[] = {
        {"aniOnce", "hit", "x", -1, 0.25f},
        {"aniOnce", "hit", nullptr, -1, 0.25f},
        {"aniOnce", "hit", "y", -1, -1},
        {"aniOnce", "step", nullptr, -1, -1},
        {"aniOnce", "hit", "x", eventTimeline, 0.25f},
        {"aniOnce", "hit", "x", otherTimeline, -1},
        {"aniOnce", "hit", "x", 99, -1},
        {"aniOnce", "hit", "x", -2, -1},
        {"aniSteps", "step", nullptr, -1, 0},
        {"missing", "hit", nullptr, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " " + c.event + " " + (c.text ? c.text : "-") + " " +
                     std::to_string(c.timeline));
        EXPECT_FLOAT_EQ(node->getAnimationEventTime(c.animation, c.event, c.text, c.timeline), c.time);
    }
    EXPECT_NE(node->getEvent("hit"), nullptr);
    EXPECT_EQ(node->getEvent("miss"), nullptr);
}

TEST_F(SkeletonPlay, MixesCoverEveryOrderedPairOfDifferentNames) {
    // Three names give 3 * 2 = 6 ordered pairs; a name paired with itself keeps a mix of 0.
    node->setAnimationMix({"aniIdle", "aniOnce", "aniTurn"}, 0.2f, 3);
    // A reference to the node's live mix table, so it also shows the change made further down.
    const skel::AnimationStateData& mixes = node->getState().data();
    const char* names[] = {"aniIdle", "aniOnce", "aniTurn"};
    for (const char* from : names) {
        for (const char* to : names) {
            float expected = std::string(from) == to ? 0 : 0.2f;
            EXPECT_FLOAT_EQ(mixes.getMix(node->getAnimation(from), node->getAnimation(to)), expected)
                << from << " -> " << to;
        }
    }
    // Unlike the list form, the form with two names sets one direction: the way back stays at 0.
    node->setAnimationMix("aniOnce", "aniSteps", 0.5f);
    EXPECT_FLOAT_EQ(mixes.getMix(node->getAnimation("aniOnce"), node->getAnimation("aniSteps")), 0.5f);
    EXPECT_FLOAT_EQ(mixes.getMix(node->getAnimation("aniSteps"), node->getAnimation("aniOnce")), 0);
}

}  // namespace
