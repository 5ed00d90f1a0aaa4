// Touch scripts: parsing with bad lines skipped, round trips, and replay through the real dispatcher.
#include "platform/host/TouchScript.h"

#include <gtest/gtest.h>

#include "platform/engine/events/EventDispatcher.h"
#include "platform/engine/events/EventListener.h"
#include "platform/engine/scene/Director.h"
#include "tests/support/Harness.h"

namespace {

// Reads touch and key inputs from text with one JSON object on a line, writes them back, plays
// them into a host and records them from a running director. Frame numbers tie these together:
// parsing sorts by them, feed is given the current one, and recording counts them from the launch
// of the harness.
TEST(TouchScript, ParsesSkipsBadLinesAndRoundTrips) {
    mivel::test::Harness h;
    std::string text =
        "{\"frame\": 2, \"id\": 0, \"phase\": \"ended\", \"x\": 10, \"y\": 20}\n"
        "{\"frame\": 1, \"id\": 0, \"phase\": \"began\", \"x\": 10, \"y\": 20}\n"
        "not json\n"
        "{\"frame\": 3, \"phase\": \"wiggle\"}\n"
        "\n"
        "{\"frame\": 3, \"key\": \"back\"}\n";
    eng::TouchScript script = eng::TouchScript::parse(text, "script");
    // Six lines give three inputs: the two touches and the key. The empty line is dropped as well,
    // and the touch of frame 1 moves ahead of the one of frame 2.
    ASSERT_EQ(script.inputs().size(), 3u);
    EXPECT_EQ(script.inputs()[0].frame, 1u) << "inputs are put in frame order";
    // Line numbers in the log start at 1 and count bad lines too.
    EXPECT_TRUE(h.logged("script:4: unknown phase 'wiggle', skipped", eng::kEngineTag));
    EXPECT_TRUE(h.logged("script:3: not an input line, skipped", eng::kEngineTag));
    eng::TouchScript again = eng::TouchScript::parse(script.serialize(), "again");
    EXPECT_EQ(again.serialize(), script.serialize());
}

TEST(TouchScript, FeedsTheRealDispatcher) {
    mivel::test::Harness h;
    std::vector<std::string> seen;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch* t, eng::Event*) {
        seen.push_back("began " + std::to_string(int(t->getLocation().x)));
        // A listener gets the end of a touch only if it claimed the beginning by answering true.
        return true;
    };
    listener->onTouchEnded = [&](eng::Touch*, eng::Event*) { seen.push_back("ended"); };
    eng::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(listener, -1);
    eng::TouchScript script = eng::TouchScript::parse(
        "{\"frame\": 0, \"id\": 3, \"phase\": \"began\", \"x\": 42, \"y\": 1}\n"
        "{\"frame\": 1, \"id\": 3, \"phase\": \"ended\", \"x\": 42, \"y\": 1}\n",
        "s");
    // Each frame's inputs are fed before the step that handles them. Frame 2 has none, so the last
    // round shows that nothing is played twice.
    for (uint64_t f = 0; f < 3; ++f) {
        script.feed(h.host(), f);
        h.step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"began 42", "ended"}));
}

TEST(TouchScript, FramesCountFromTheLaunchSoARecordingReplaysTheSameInALaterRun) {
    {
        // The inner scope ends this run before the next harness starts, leaving 50 frames that a
        // count across runs would include.
        mivel::test::Harness earlier;
        earlier.step(50);
    }
    mivel::test::Harness h;  // launched and one frame played
    eng::TouchScript recording;
    recording.recordFrom(eng::Director::getInstance());
    h.step(9);
    h.tap({10, 10});
    eng::TouchScript::stopRecording(eng::Director::getInstance());
    ASSERT_EQ(recording.inputs().size(), 2u);
    // One frame at launch and nine steps make 10 for the press; the release follows a frame later,
    // at 11.
    EXPECT_EQ(recording.inputs()[0].frame, 10u) << "the earlier run's frames are not counted";
    EXPECT_EQ(recording.inputs()[1].frame, 11u);
}

}  // namespace
