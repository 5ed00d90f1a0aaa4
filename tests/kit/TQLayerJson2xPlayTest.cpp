// Playing the timeline of a version-2 layout through the scheduler: the first frame at load, named segments
// and the whole timeline, segment-only plays, plays on a target and relative to it, stopping, looping, and
// layouts or segment names that have nothing to play.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/TQLayerJson2x.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/Actions.h"
#include "platform/engine/render/Label.h"
#include "tests/kit/TQLayerJson2xFixture.h"

namespace {

using mivel::test::Layout2Fixture;

// Holds timeline.json, already in the running scene, and four of its nodes. These are plain
// pointers that own nothing: the fixture keeps the layout alive, and a test that removes or
// replaces a node must take its own reference first.
class TQLayerJson2xPlay : public Layout2Fixture {
protected:
    void SetUp() override {
        Layout2Fixture::SetUp();
        layout = show("timeline.json");
        // A fatal failure in SetUp makes the test framework skip the test body, so tests may use
        // the layout and its nodes without checking them.
        ASSERT_NE(layout, nullptr);
        star = layout->getSubNode("star");
        moon = layout->getSubNode("moon");
        caption = layout->getSubNode("caption");
        still = layout->getSubNode("still");
        ASSERT_TRUE(star && moon && caption && still);
    }
    // A node in the scene for plays on a target.
    eng::Node* addTarget(eng::Vec2 position) {
        eng::Node* target = eng::Node::create();
        target->setPosition(position);
        harness->scene()->addChild(target);
        return target;
    }

    TQLayerJson2x* layout = nullptr;
    eng::Node *star = nullptr, *moon = nullptr, *caption = nullptr, *still = nullptr;
};

// For interpolated values, where rounding is expected; positions that fall on a key frame are
// mostly compared exactly.
void expectNear(eng::Vec2 actual, eng::Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01);
    EXPECT_NEAR(actual.y, expected.y, 0.01);
}

TEST_F(TQLayerJson2xPlay, LoadingShowsTheFirstFrameOfEveryTrack) {
    EXPECT_EQ(star->getPosition(), eng::Vec2(100, 50)) << "frame 0 replaces the node's own position";
    EXPECT_EQ(star->getScaleX(), 1);
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_EQ(star->getAnchorPoint(), eng::Vec2(0.5f, 0.5f));
    // The moon's first position frame is at 40, so loading leaves it at the origin. Later tests
    // rely on this to see whether frames from 40 on were played.
    EXPECT_EQ(moon->getPosition(), eng::Vec2()) << "a track whose first frame is later leaves the node alone";
    EXPECT_TRUE(moon->isVisible());
    EXPECT_EQ(still->getPosition(), eng::Vec2(3, 4));
    TQActionTimeline* timeline = layout->getActionTimeline();
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getTag(), TQActionTimeline::kLayoutActionTag);
    EXPECT_EQ(timeline->getDuration(), 60);
    EXPECT_EQ(timeline->getTimelines().size(), 13u);
    EXPECT_EQ(layout->getNumberOfRunningActions(), 0u) << "showing frame 0 runs no action";
}

TEST_F(TQLayerJson2xPlay, APlayRunsItsSegmentAndCallsOnStartBeforeTheFirstFrame) {
    std::vector<std::string> events;
    int starts = 0;
    // The play leaves the layout when it finishes, so a reference is held to be able to ask isDone
    // afterwards.
    eng::RefPtr<TQActionTimeline> clone(
        layout->playAnimation("move", false, false, nullptr, [&](TQActionTimeline* t) {
            ++starts;
            EXPECT_EQ(layout->getActionByTag(TQActionTimeline::kLayoutActionTag), t) << "already running";
            // The clone is already running but has not shown a frame yet, so a callback attached
            // here misses none of the segment's events.
            t->setFrameEventCallFunc(
                [&](const std::string& event, eng::Node*, int) { events.push_back(event); });
        }));
    ASSERT_TRUE(clone);
    EXPECT_EQ(starts, 1);
    EXPECT_NE(clone.get(), layout->getActionTimeline()) << "every play runs a clone";
    EXPECT_EQ(clone->getTag(), TQActionTimeline::kLayoutActionTag);

    harness->step(15);
    expectNear(star->getPosition(), {150, 50});
    // Step 15 is half of the 30 frames in "move". Position is linear, 100 to 200 giving 150, while
    // the scale eases in: 0.5 × 0.5 = 0.25 of the way from 1 to 2 is 1.25.
    EXPECT_NEAR(star->getScaleX(), 1.25, 1e-3) << "quad in, half way";
    EXPECT_NEAR(star->getScaleY(), 1.5, 1e-3);
    EXPECT_EQ(star->getOpacity(), 155);
    EXPECT_NEAR(star->getRotationSkewX(), 45, 1e-3);
    EXPECT_NEAR(star->getRotationSkewY(), 22.5, 1e-3);
    EXPECT_EQ(star->getColor(), (eng::Color3B{155, 205, 255}));
    expectNear(star->getAnchorPoint(), {0.25f, 0.75f});
    // The caption fades from 255 to 0 over all 60 frames, so at frame 15 it is at 255 × 45 / 60 =
    // 191.25.
    EXPECT_NEAR(caption->getOpacity(), 191, 1);
    EXPECT_TRUE(events.empty());

    harness->step(15);
    EXPECT_EQ(star->getPosition(), eng::Vec2(200, 50));
    // The event sits on the segment's last frame, which must therefore still be played and must
    // fire just once.
    EXPECT_EQ(events, std::vector<std::string>{"hit"});
    EXPECT_TRUE(clone->isDone());
    EXPECT_EQ(layout->getNumberOfRunningActions(), 0u) << "a finished play leaves";
    // Twenty more frames would reach frame 50 if the play ran on, and the moon would have left the
    // origin.
    harness->step(20);
    EXPECT_EQ(events, std::vector<std::string>{"hit"}) << "frames after the segment are not played";
    EXPECT_EQ(moon->getPosition(), eng::Vec2());
}

TEST_F(TQLayerJson2xPlay, AnEmptyNamePlaysTheWholeTimelineWithoutOnStart) {
    bool called = false;
    TQActionTimeline* clone =
        layout->playAnimation("", false, false, nullptr, [&](TQActionTimeline*) { called = true; });
    ASSERT_NE(clone, nullptr);
    // The start callback belongs to named segments; with an empty name it is ignored and the clone
    // is only returned.
    EXPECT_FALSE(called);
    struct Checkpoint {
        int frames;  // since the previous checkpoint
        eng::Vec2 star, moon;
        bool moonVisible;
        int moonZ;
        eng::Size moonSize;
        int captionOpacity;
    };
    // The rows fall on frames 40, 50 and 60. The moon moves from 10 to 20 over the last 20 frames,
    // so it is at 15 half way, whereas visibility, z order and size switch at once. The star waits
    // at y 50 and jumps to 150 at frame 60.
    const Checkpoint checkpoints[] = {
        {40, {200, 50}, {10, 10}, true, 5, {10, 10}, 85},    // the star holds a frame without tween
        {10, {200, 50}, {15, 15}, false, -1, {40, 20}, 43},  // the picture frame at 50
        {10, {200, 150}, {20, 20}, false, -1, {40, 20}, 0},
    };
    int elapsed = 0;
    for (const Checkpoint& c : checkpoints) {
        harness->step(c.frames);
        elapsed += c.frames;
        SCOPED_TRACE(elapsed);
        expectNear(star->getPosition(), c.star);
        expectNear(moon->getPosition(), c.moon);
        EXPECT_EQ(moon->isVisible(), c.moonVisible);
        EXPECT_EQ(moon->getLocalZOrder(), c.moonZ);
        EXPECT_EQ(moon->getContentSize(), c.moonSize);
        EXPECT_NEAR(caption->getOpacity(), c.captionOpacity, 1) << "a label is found by its user data";
    }
    EXPECT_EQ(layout->getNumberOfRunningActions(), 0u);
}

TEST_F(TQLayerJson2xPlay, SegmentOnlyPlaysLeaveTracksOutsideTheSegmentAlone) {
    using Play = std::function<TQActionTimeline*(TQLayerJson2x&)>;
    // A row names one way to play the segment "moon", frames 40 to 60, and what the star and the
    // caption must show right after it starts, before any step.
    struct Row {
        const char* name;
        Play play;
        float starScale;
        eng::Vec2 starPosition;
        int captionOpacity;
    };
    const Row rows[] = {
        // Playing from frame 40 shows what every track shows at 40.
        {"play", [](TQLayerJson2x& l) { return l.playAnimation("moon"); }, 2, {200, 50}, 85},
        // The star's scale has no frame in 40..60; its position and the caption's opacity do (at 60).
        {"only", [](TQLayerJson2x& l) { return l.playAnimationOnly("moon"); }, 5, {200, 50}, 85},
        // Frames outside 40..60 go too: nothing is shown before frame 60.
        {"frames only", [](TQLayerJson2x& l) { return l.playAnimationFramesOnly("moon"); }, 5, {1, 1}, 77},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // These marker values occur in no key frame, so finding 5, (1, 1) or 77 afterwards proves
        // that a track did not touch the node.
        star->setScale(5);
        star->setPosition(1, 1);
        caption->setOpacity(77);
        ASSERT_NE(row.play(*layout), nullptr);
        EXPECT_EQ(star->getScaleX(), row.starScale);
        EXPECT_EQ(star->getPosition(), row.starPosition);
        EXPECT_NEAR(caption->getOpacity(), row.captionOpacity, 1);
        EXPECT_EQ(moon->getPosition(), eng::Vec2(10, 10)) << "the segment's own tracks play";
        // At frame 60 the three ways agree again, because the star's position and the caption's
        // opacity both have a frame there.
        harness->step(20);
        EXPECT_EQ(star->getPosition(), eng::Vec2(200, 150));
        EXPECT_EQ(caption->getOpacity(), 0);
        // The narrower plays drop tracks and frames from their clone only; losing them here would
        // spoil every later play of the layout.
        EXPECT_EQ(layout->getActionTimeline()->getTimelines().size(), 13u) << "the layout's timeline is kept";
    }
}

TEST_F(TQLayerJson2xPlay, StopAllStopsEarlierPlaysAndTheActionsOfAnimatedNodesOnly) {
    // A row gives the flag for the second play and the actions expected afterwards on the moon,
    // the still node and the layout. Without the flag both plays run side by side, so the layout
    // has two.
    struct Row {
        bool stopAll;
        size_t moonActions, stillActions, layoutActions;
    };
    const Row rows[] = {{false, 1, 1, 2}, {true, 0, 1, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stopAll);
        // Clears what the previous row left running, since the counts below are totals.
        layout->stopAllAnimation();
        moon->stopAllActions();
        still->stopAllActions();
        ASSERT_NE(layout->playAnimation("move", false, true), nullptr);
        moon->runAction(eng::MoveBy::create(10, {1, 1}));
        still->runAction(eng::MoveBy::create(10, {1, 1}));
        // The moon has no frame inside "move", yet its action stops: the flag covers nodes
        // animated anywhere in the layout's timeline, not just in the segment played.
        ASSERT_NE(layout->playAnimation("move", row.stopAll, true), nullptr);
        EXPECT_EQ(moon->getNumberOfRunningActions(), row.moonActions);
        EXPECT_EQ(still->getNumberOfRunningActions(), row.stillActions) << "no track animates it";
        EXPECT_EQ(layout->getNumberOfRunningActions(), row.layoutActions);
    }
}

TEST_F(TQLayerJson2xPlay, LoopingPlaysNeverEndUntilStopAllAnimation) {
    ASSERT_NE(layout->playAnimation("move", false, true), nullptr);
    ASSERT_NE(layout->playAllAnimation(false, true), nullptr);
    // Step 100 is 10 frames into the fourth round of "move", which alone would put the star near x
    // 133. The whole timeline is at frame 100 - 60 = 40 and writes after it, so x is 200.
    harness->step(100);
    EXPECT_EQ(layout->getNumberOfRunningActions(), 2u);
    // Both play; the whole timeline, applied last, is at frame 40 of its second round.
    expectNear(star->getPosition(), {200, 50});
    layout->stopAllAnimation();
    EXPECT_EQ(layout->getNumberOfRunningActions(), 0u);
    harness->step(10);
    expectNear(star->getPosition(), {200, 50});
}

TEST_F(TQLayerJson2xPlay, APlayOnATargetBindsEveryTrackToTheTarget) {
    eng::Node* target = addTarget({0, 0});
    // Moves the star off its track so that any write to it would be noticed; with a target given,
    // the star's own track drives the target.
    star->setPosition(1, 1);
    TQActionTimeline* clone = layout->playAnimationOnly("move", false, false, target);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getAnimationTarget(), target);
    EXPECT_EQ(target->getActionByTag(TQActionTimeline::kLayoutActionTag), clone);
    EXPECT_EQ(layout->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(target->getPosition(), eng::Vec2(100, 50));
    harness->step(30);
    EXPECT_EQ(target->getPosition(), eng::Vec2(200, 50));
    EXPECT_EQ(star->getPosition(), eng::Vec2(1, 1));
}

TEST_F(TQLayerJson2xPlay, ARelativePlayMovesTheTargetFromWhereItStands) {
    eng::Node* target = addTarget({10, 10});
    target->runAction(eng::MoveBy::create(10, {1, 1}));
    TQActionTimeline* clone = layout->playAnimationRelative(target, "move", true, false);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(target->getNumberOfRunningActions(), 1u) << "stopAll stops the target's own actions";
    // The target's place is added to every position frame: (10, 10) + (100, 50) at the start and
    // (10, 10) + (200, 50) at the end.
    EXPECT_EQ(target->getPosition(), eng::Vec2(110, 60));
    harness->step(30);
    EXPECT_EQ(target->getPosition(), eng::Vec2(210, 60));
    EXPECT_EQ(star->getPosition(), eng::Vec2(100, 50));
    const auto& frames = layout->getActionTimeline()->getTimelines()[0]->getFrames();
    // The offset goes into the clone's frames. If they were shared with the layout, each relative
    // play would shift all later ones. The reference cast throws if the first track does not hold
    // position frames.
    EXPECT_EQ(dynamic_cast<const TQPositionFrame&>(*frames[0]).getValue(), eng::Vec2(100, 50))
        << "the layout's own key frames are not moved";

    eng::Node* whole = addTarget({-100, 0});
    eng::RefPtr<TQActionTimeline> all(layout->playAnimationRelative(whole, "", false, false));
    ASSERT_TRUE(all);
    EXPECT_EQ(whole->getPosition(), eng::Vec2(0, 50));
    harness->step(30);
    // Only half of the timeline has run here, so the end frame and isDone tell this play from one
    // of "move", which would be over by now.
    EXPECT_EQ(whole->getPosition(), eng::Vec2(100, 50));
    EXPECT_EQ(all->getEndFrame(), 60) << "an empty name plays the whole timeline";
    EXPECT_FALSE(all->isDone());

    // A null target is refused with a log line; the play does not fall back to the layout.
    EXPECT_EQ(layout->playAnimationRelative(nullptr, "move", false, false), nullptr);
    EXPECT_TRUE(eng::logContains("no target to play move on", "TQUtils"));
}

TEST_F(TQLayerJson2xPlay, AnUnknownSegmentStartsAndStopsNothing) {
    eng::Node* target = addTarget({0, 0});
    using Play = std::function<TQActionTimeline*()>;
    // All four ask for earlier actions to be stopped. The name has to be looked up before anything
    // is stopped, or a mistyped name would halt what is running.
    const Play plays[] = {
        [&] { return layout->playAnimation("nope", true); },
        [&] { return layout->playAnimationOnly("nope", true); },
        [&] { return layout->playAnimationFramesOnly("nope", true); },
        [&] { return layout->playAnimationRelative(target, "nope", true, false); },
    };
    for (const Play& play : plays) {
        moon->runAction(eng::MoveBy::create(10, {1, 1}));
        target->runAction(eng::MoveBy::create(10, {1, 1}));
        // Emptied for each call, so that every one of the four has to log the unknown name itself.
        eng::clearLogLines();
        EXPECT_EQ(play(), nullptr);
        EXPECT_TRUE(eng::logContains("timeline.json: no animation nope", "TQUtils"));
        // At least one, not exactly one, because each pass adds another action and none is
        // stopped.
        EXPECT_GE(moon->getNumberOfRunningActions(), 1u);
        EXPECT_GE(target->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(layout->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(TQLayerJson2xPlay, DurationsAreSegmentLengthsAtSixtyFramesASecond) {
    struct Row {
        const char* name;
        float seconds;
    };
    // A segment's length is its frame span divided by 60: frames 10 to 40 give 30 / 60 = 0.5, and
    // the empty name gives the full 60 / 60 = 1. The last two rows give 0, not a negative length
    // or an error value.
    const Row rows[] = {{"seg10to40", 0.5f}, {"move", 0.5f}, {"", 1}, {"backwards", 0}, {"nope", 0}};
    for (const Row& row : rows)
        EXPECT_FLOAT_EQ(layout->getAnimationDuration(row.name), row.seconds) << row.name;
}

TEST_F(TQLayerJson2xPlay, ALayoutWithoutATimelinePlaysNothing) {
    TQLayerJson2x* plain = show("noanim.json");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getActionTimeline(), nullptr) << "a duration below one frame makes no timeline";
    EXPECT_EQ(plain->getSubNode("s")->getOpacity(), 255);
    eng::Node* target = addTarget({0, 0});
    // Every way to play has to cope with the missing timeline by returning null, whatever name,
    // flags or target it is given.
    EXPECT_EQ(plain->playAnimation("x", true, true, target), nullptr);
    EXPECT_EQ(plain->playAnimation("", true, true), nullptr);
    EXPECT_EQ(plain->playAllAnimation(true, true), nullptr);
    EXPECT_EQ(plain->playAnimationOnly("x"), nullptr);
    EXPECT_EQ(plain->playAnimationFramesOnly("x"), nullptr);
    EXPECT_EQ(plain->playAnimationRelative(target, "x"), nullptr);
    EXPECT_EQ(plain->getAnimationDuration("x"), 0);
    EXPECT_EQ(plain->getAnimationDuration(""), 0);
    plain->stopAllAnimation();
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(TQLayerJson2xPlay, ReplacedNodesAreAnimatedInTheOldNodesPlaceAndRemovedOnesLetGo) {
    // The reference is taken before the removal, which could otherwise free the star. After one
    // step a count of 1 means that only this test still holds it.
    eng::RefPtr<eng::Node> oldStar(star);
    layout->removeSubNode("star", true);
    harness->step(1);  // drains the release pool
    EXPECT_EQ(oldStar->getReferenceCount(), 1u) << "the layout's timeline does not keep it";

    eng::RefPtr<eng::Node> oldMoon(moon);
    TQSprite* newMoon = TQSprite::create("pic/w10h10.png");
    ASSERT_NE(newMoon, nullptr);
    ASSERT_GE(layout->replaceSubNode("moon", newMoon, false), 0);
    // Tracks find their node by this tag. The new sprite takes over the old moon's 8, so the
    // layout's timeline needs no change to animate it.
    EXPECT_EQ(newMoon->getAnimationActionTag(), 8);
    harness->step(1);
    EXPECT_EQ(oldMoon->getReferenceCount(), 1u);
    ASSERT_NE(layout->playAnimation("moon"), nullptr);
    EXPECT_EQ(newMoon->getPosition(), eng::Vec2(10, 10));
    harness->step(20);
    EXPECT_EQ(newMoon->getPosition(), eng::Vec2(20, 20));
    // The old moon is still alive through the test's reference, so its unchanged position shows
    // that the tracks have let go of it.
    EXPECT_EQ(oldMoon->getPosition(), eng::Vec2());
}

}  // namespace
