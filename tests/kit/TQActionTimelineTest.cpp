// The layout timeline on its own: reading frames of every property and their curves, tweening, switching
// frames and events as the play head moves, the ends of plays and loops, speed, binding, clones, key-frame
// edits and listeners that restart or stop the play under it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/TQActionTimeline.h"
#include "kit/TQInnerActionFrame.h"
#include "kit/TQSprite.h"
#include "platform/engine/actions/TweenFunctions.h"
#include "platform/engine/data/Json.h"
#include "tests/kit/TQLayerJson2xFixture.h"

namespace {

using mivel::test::Layout2Fixture;

// The root is kept by a RefPtr and is not added to the scene, so nothing moves on its own: a test
// drives its timeline with step() or gotoFrame().
class TQActionTimelineTest : public Layout2Fixture {
protected:
    void SetUp() override {
        Layout2Fixture::SetUp();
        root = eng::Node::create();
    }
    // A plain child of the root that timelines find by `tag`.
    eng::Node* addNode(int tag, eng::Node* parent = nullptr) {
        eng::Node* node = eng::Node::create();
        // The tag is the pointer value itself and points to no object. Kit nodes carry theirs
        // through setAnimationActionTag() instead.
        node->setUserData(reinterpret_cast<void*>(intptr_t(tag)));
        (parent ? parent : root.get())->addChild(node);
        return node;
    }
    // The timeline of a layout's content, given as JSON text.
    eng::RefPtr<TQActionTimeline> read(const std::string& content) {
        // Broken JSON in a test fails right here. A null from createActionTimeline() is a result
        // of its own, for content that holds no playable timeline, and is left to the caller. The
        // document ends with this call, so the timeline must hold its own values.
        auto doc = eng::JsonDocument::parse(content);
        EXPECT_NE(doc, nullptr) << content;
        return doc ? TQActionTimeline::createActionTimeline(doc->root()) : nullptr;
    }
    // Reads a single frame without a track around it. Null with valid JSON means that the property
    // name is not known.
    std::shared_ptr<TQTimelineFrame> frame(const std::string& property, const std::string& json) {
        auto doc = eng::JsonDocument::parse(json);
        EXPECT_NE(doc, nullptr) << json;
        return doc ? TQActionTimeline::readFrame(property, doc->root()) : nullptr;
    }

    eng::RefPtr<eng::Node> root;
};

// One position track of tag 1 from (0, 0) at frame 0 to (100, 0) at frame 10, in a timeline of 20 frames.
eng::RefPtr<TQActionTimeline> slide(int tweenType = 0, std::vector<eng::Vec2> points = {}) {
    eng::RefPtr<TQActionTimeline> timeline(TQActionTimeline::create());
    timeline->setDuration(20);
    auto track = std::make_shared<TQTimeline>();
    track->setActionTag(1);
    auto from = std::make_shared<TQPositionFrame>(eng::Vec2(0, 0));
    // Tween type and easing points belong to the frame a stretch starts from. The frame it leads
    // to supplies only the value that is reached.
    from->setTweenType(tweenType);
    from->setEasingPoints(std::move(points));
    auto to = std::make_shared<TQPositionFrame>(eng::Vec2(100, 0));
    to->setFrameIndex(10);
    track->addFrame(to);  // out of order on purpose: frames sort by index
    track->addFrame(from);
    timeline->addTimeline(track);
    return timeline;
}

// A timeline of 30 frames whose tag-1 node fires events at frames 0, 5, 10 and 30.
const char* kEvents = R"({"Animation": {"Duration": 30, "Timelines": [
    {"ActionTag": 1, "Property": "FrameEvent", "Frames": [
        {"FrameIndex": 0, "Value": "zero"}, {"FrameIndex": 5, "Value": "five"},
        {"FrameIndex": 10, "Value": "ten"}, {"FrameIndex": 30, "Value": "end"}]}]},
  "AnimationList": [{"Name": "firstTen", "StartIndex": 0, "EndIndex": 10}]})";

TEST_F(TQActionTimelineTest, FramesOfEveryPropertyReadTheirValues) {
    struct Row {
        const char* property;
        const char* json;
        std::function<void(const TQTimelineFrame*)> check;
    };
    auto vec = [](const TQTimelineFrame* f) { return dynamic_cast<const TQPositionFrame*>(f); };
    // Decimals are cut after the second place and not rounded: 1.239 reads as 1.23 and 30.129 as
    // 30.12. What is absent falls back by property: 0 for a position or anchor, 1 for a scale,
    // white for a colour, 255 for alpha and true for visibility.
    const Row rows[] = {
        {"Position", R"({"X": 1.239, "Y": -2})",
         [&](const TQTimelineFrame* f) { EXPECT_EQ(vec(f)->getValue(), eng::Vec2(1.23f, -2)); }},
        {"Position", "{}", [&](const TQTimelineFrame* f) { EXPECT_EQ(vec(f)->getValue(), eng::Vec2()); }},
        {"Scale", R"({"X": 2})",
         [](const TQTimelineFrame* f) {
             EXPECT_EQ(dynamic_cast<const TQScaleFrame*>(f)->getValue(), eng::Vec2(2, 1));
         }},
        {"RotationSkew", R"({"X": 30.129, "Y": 10})",
         [](const TQTimelineFrame* f) {
             EXPECT_EQ(dynamic_cast<const TQRotationSkewFrame*>(f)->getValue(), eng::Vec2(30.12f, 10));
         }},
        {"AnchorPoint", R"({"X": 0.5})",
         [](const TQTimelineFrame* f) {
             EXPECT_EQ(dynamic_cast<const TQAnchorPointFrame*>(f)->getValue(), eng::Vec2(0.5f, 0));
         }},
        {"CColor", R"({"Color": {"R": 1, "G": 300}})",
         [](const TQTimelineFrame* f) {
             // The 300 is held at 255, and the absent blue also reads as 255, so a partly given
             // colour leans towards white and not black.
             EXPECT_EQ(dynamic_cast<const TQColorFrame*>(f)->getValue(), (eng::Color3B{1, 255, 255}));
         }},
        {"CColor", "{}",
         [](const TQTimelineFrame* f) {
             EXPECT_EQ(dynamic_cast<const TQColorFrame*>(f)->getValue(), eng::Color3B::white());
         }},
        {"Alpha", "{}",
         [](const TQTimelineFrame* f) { EXPECT_EQ(dynamic_cast<const TQAlphaFrame*>(f)->getValue(), 255); }},
        {"ZOrder", R"({"Value": -3})",
         [](const TQTimelineFrame* f) { EXPECT_EQ(dynamic_cast<const TQZOrderFrame*>(f)->getZOrder(), -3); }},
        {"VisibleForFrame", "{}",
         [](const TQTimelineFrame* f) { EXPECT_TRUE(dynamic_cast<const TQVisibleFrame*>(f)->isVisible()); }},
        {"VisibleForFrame", R"({"Value": 0})",
         [](const TQTimelineFrame* f) { EXPECT_FALSE(dynamic_cast<const TQVisibleFrame*>(f)->isVisible()); }},
        {"FrameEvent", R"({"Value": "boom"})",
         [](const TQTimelineFrame* f) {
             EXPECT_EQ(dynamic_cast<const TQEventFrame*>(f)->getEvent(), "boom");
         }},
        {"FileData", R"({"TextureFile": {"Type": "Normal", "Path": "pic/w10h10.png"}})",
         [this](const TQTimelineFrame* f) {
             auto* texture = dynamic_cast<const TQTextureFrame*>(f);
             EXPECT_FALSE(texture->isSheetFrame());
             // A plain picture is resolved to a full path while it is read. A sheet frame keeps
             // its bare name, because it names an entry of the sheet and not a file.
             EXPECT_EQ(texture->getTextureName(), harness->writablePath() + "pic/w10h10.png")
                 << "a full path";
         }},
        {"FileData",
         R"({"TextureFile": {"Type": "PlistSubImage", "Path": "framed.png", "Plist": "sheet.plist"}})",
         [](const TQTimelineFrame* f) {
             auto* texture = dynamic_cast<const TQTextureFrame*>(f);
             EXPECT_TRUE(texture->isSheetFrame());
             EXPECT_EQ(texture->getTextureName(), "framed.png");
         }},
        {"ActionValue", R"({"InnerActionType": "LoopAction", "CurrentAniamtionName": "spin"})",
         [](const TQTimelineFrame* f) {
             auto* inner = dynamic_cast<const TQInnerActionFrame*>(f);
             // The animation name is taken from the key exactly as the row spells it. When that
             // key is absent, as in the next row, the frame stands for all animations.
             EXPECT_EQ(inner->getInnerActionType(), TQInnerActionFrame::InnerActionType::LoopAction);
             EXPECT_EQ(inner->getAnimationName(), "spin");
         }},
        {"ActionValue", R"({"InnerActionType": "NoLoopAction"})",
         [](const TQTimelineFrame* f) {
             auto* inner = dynamic_cast<const TQInnerActionFrame*>(f);
             EXPECT_EQ(inner->getInnerActionType(), TQInnerActionFrame::InnerActionType::NoLoopAction);
             EXPECT_EQ(inner->getAnimationName(), TQInnerActionFrame::kAllAnimations);
         }},
        {"ActionValue", R"({"InnerActionType": "Still", "SingleFrameIndex": 7})",
         [](const TQTimelineFrame* f) {
             auto* inner = dynamic_cast<const TQInnerActionFrame*>(f);
             // The type text "Still" reads as SingleFrame, whose index comes from its own key and
             // not from "FrameIndex".
             EXPECT_EQ(inner->getInnerActionType(), TQInnerActionFrame::InnerActionType::SingleFrame);
             EXPECT_EQ(inner->getSingleFrameIndex(), 7);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.property) + " " + row.json);
        // A null is caught before the check runs, as the checks use the frame without testing it.
        std::shared_ptr<TQTimelineFrame> read = frame(row.property, row.json);
        ASSERT_NE(read, nullptr);
        row.check(read.get());
    }
    EXPECT_EQ(frame("Wobble", "{}"), nullptr);
    EXPECT_EQ(frame("position", "{}"), nullptr) << "property names match exactly";
}

TEST_F(TQActionTimelineTest, IndexTweenFlagAndCurveAreReadForEveryFrame) {
    eng::RefPtr<TQActionTimeline> timeline = read(R"({"Animation": {"Duration": 10, "Timelines": [
        {"ActionTag": 4, "Property": "Alpha", "Frames": [
            {"FrameIndex": 8, "Value": 1, "Tween": false},
            {"Value": 2, "EasingData": {"Type": 5}},
            {"FrameIndex": 3, "Value": 3, "EasingData": {"Type": -1},
             "Points": [{"X": 0, "Y": 0}, {"X": 0.2, "Y": 0.9}, {"X": 0.5, "Y": 1}, {"X": 1, "Y": 1}]},
            {"FrameIndex": 4, "Value": 4, "EasingData": {"Type": -1, "Points": [{"X": 0, "Y": 0}]}}]},
        {"ActionTag": 4, "Property": "Wobble", "Frames": [{"FrameIndex": 1}]}]}})");
    ASSERT_NE(timeline, nullptr);
    // The track of the unknown property is kept, though without frames, so the count of tracks
    // still matches the JSON.
    ASSERT_EQ(timeline->getTimelines().size(), 2u);
    const TQTimeline& alpha = *timeline->getTimelines()[0];
    EXPECT_EQ(alpha.getActionTag(), 4);
    EXPECT_EQ(alpha.getProperty(), "Alpha");
    struct Row {
        int index;
        bool tween;
        int type;
        size_t points;  // beside "EasingData", not inside it
    };
    // The frame without a "FrameIndex" gets 0 and sorts to the front. Frame 3 has its points
    // beside "EasingData" and keeps all four; frame 4 has them inside it and ends up with none.
    // Without "EasingData" the type is 0.
    const Row rows[] = {{0, true, 5, 0}, {3, true, -1, 4}, {4, true, -1, 0}, {8, false, 0, 0}};
    ASSERT_EQ(alpha.getFrames().size(), std::size(rows)) << "in frame order";
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        const TQTimelineFrame& f = *alpha.getFrames()[i];
        EXPECT_EQ(f.getFrameIndex(), rows[i].index);
        EXPECT_EQ(f.isTween(), rows[i].tween);
        EXPECT_EQ(f.getTweenType(), rows[i].type);
        EXPECT_EQ(f.getEasingPoints().size(), rows[i].points);
    }
    EXPECT_TRUE(timeline->getTimelines()[1]->getFrames().empty())
        << "frames of unknown properties are ignored";
    EXPECT_TRUE(eng::logContains("frames of the property \"Wobble\" are ignored", "TQUtils"));
}

TEST_F(TQActionTimelineTest, TweenedFramesFollowTheirCurveTowardsTheNextFrame) {
    using eng::tweenfunc::tweenByNumber;
    // Symmetric about its middle: the custom curve is at 0.5 half way.
    const std::vector<eng::Vec2> sCurve = {{0, 0}, {0.5f, 0}, {0.5f, 1}, {1, 1}};
    // As a cubic Bezier this gives x = t^3 and y = 1 - (1 - t)^3. A tenth of the way along x, t is
    // about 0.46 and y about 0.85. Taking 0.1 for t itself would give only about 0.27, which the
    // check for more than 40 further down rejects.
    const std::vector<eng::Vec2> steep = {{0, 0}, {0, 1}, {0, 1}, {1, 1}};
    struct Row {
        const char* name;
        int type;
        std::vector<eng::Vec2> points;
        float at5;  // x at frame 5, half way
    };
    // The eased values come from the engine's own function, so the test shows that the number
    // reaches it unchanged. An unknown number and a custom curve without points both fall back to
    // linear.
    const Row rows[] = {
        {"linear", 0, {}, 50},
        {"quad in", 4, {}, 100 * tweenByNumber(4, 0.5f)},
        {"quad out", 5, {}, 100 * tweenByNumber(5, 0.5f)},
        {"bounce in-out", 30, {}, 100 * tweenByNumber(30, 0.5f)},
        {"unknown number", 99, {}, 50},
        {"custom s-curve", TQTimelineFrame::kCustomEasing, sCurve, 50},
        {"custom without points", TQTimelineFrame::kCustomEasing, {}, 50},
    };
    eng::Node* node = addNode(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        eng::RefPtr<TQActionTimeline> timeline = slide(row.type, row.points);
        // Several rows expect 50, so the node is moved away first; a position left from the row
        // before could otherwise pass.
        node->setPosition(-1, -1);
        timeline->gotoFrame(root.get(), 5);
        EXPECT_NEAR(node->getPositionX(), row.at5, 0.01);
        timeline->gotoFrame(root.get(), 10);
        EXPECT_EQ(node->getPositionX(), 100) << "every curve ends on the next frame's value";
    }
    // Were this curve at 50 half way too, its row could not be told from linear and would prove
    // nothing.
    EXPECT_NE(100 * tweenByNumber(4, 0.5f), 50) << "the curves above differ from linear";
    eng::RefPtr<TQActionTimeline> fast = slide(TQTimelineFrame::kCustomEasing, steep);
    fast->gotoFrame(root.get(), 1);
    EXPECT_GT(node->getPositionX(), 40) << "a custom curve that rises at once";

    eng::RefPtr<TQActionTimeline> held = slide();
    // Index 0 is the frame at 0, although slide() adds it second, since tracks keep their frames
    // sorted.
    held->getTimelines()[0]->getFrames()[0]->setTween(false);
    held->gotoFrame(root.get(), 9);
    EXPECT_EQ(node->getPositionX(), 0) << "without tween a frame holds its value";
    node->setPosition(7, 7);
    eng::RefPtr<TQActionTimeline> late = slide();
    // Moves the start to frame 3, which is still ahead of the one at 10, so the order in the track
    // holds. The play head at 2 then lies before both.
    late->getTimelines()[0]->getFrames()[0]->setFrameIndex(3);
    late->gotoFrame(root.get(), 2);
    EXPECT_EQ(node->getPosition(), eng::Vec2(7, 7)) << "nothing is set before the first frame";
}

TEST_F(TQActionTimelineTest, TweenedPropertiesMixTheirValues) {
    eng::RefPtr<TQActionTimeline> timeline = read(R"({"Animation": {"Duration": 10, "Timelines": [
        {"ActionTag": 1, "Property": "Scale", "Frames": [{"X": 1, "Y": 1}, {"FrameIndex": 10, "X": 3, "Y": 2}]},
        {"ActionTag": 1, "Property": "RotationSkew", "Frames": [{"X": 0}, {"FrameIndex": 10, "X": 90, "Y": 40}]},
        {"ActionTag": 1, "Property": "AnchorPoint", "Frames": [{"X": 0}, {"FrameIndex": 10, "X": 1, "Y": 0.5}]},
        {"ActionTag": 1, "Property": "CColor", "Frames": [{"Color": {"R": 0, "G": 100, "B": 255}},
                                                          {"FrameIndex": 10, "Color": {"R": 200, "G": 0}}]},
        {"ActionTag": 1, "Property": "Alpha", "Frames": [{"Value": 0}, {"FrameIndex": 10, "Value": 200}]}]}})");
    ASSERT_NE(timeline, nullptr);
    eng::Node* node = addNode(1);
    // Half way, each value is the middle of its two keys: a skew from 0 to 90 gives 45, and an
    // absent Y counts as 0 on the way to 40 and gives 20. Blue goes from 255 to an absent 255 and
    // stays.
    timeline->gotoFrame(root.get(), 5);
    EXPECT_EQ(node->getScaleX(), 2);
    EXPECT_EQ(node->getScaleY(), 1.5f);
    EXPECT_EQ(node->getRotationSkewX(), 45);
    EXPECT_EQ(node->getRotationSkewY(), 20);
    EXPECT_EQ(node->getAnchorPoint(), eng::Vec2(0.5f, 0.25f));
    EXPECT_EQ(node->getColor(), (eng::Color3B{100, 50, 255}));
    EXPECT_EQ(node->getOpacity(), 100);
}

TEST_F(TQActionTimelineTest, SwitchingFramesActWhenEnteredAndEventsOnlyWhenPassed) {
    eng::RefPtr<TQActionTimeline> timeline = read(R"({"Animation": {"Duration": 30, "Timelines": [
        {"ActionTag": 1, "Property": "VisibleForFrame", "Frames": [{"Value": false}, {"FrameIndex": 10}]},
        {"ActionTag": 1, "Property": "ZOrder", "Frames": [{"Value": 4}, {"FrameIndex": 10, "Value": -2}]},
        {"ActionTag": 1, "Property": "FileData", "Frames": [
            {"FrameIndex": 10, "TextureFile": {"Type": "Normal", "Path": "pic/w40h20.png"}}]},
        {"ActionTag": 1, "Property": "FrameEvent", "Frames": [{"FrameIndex": 5, "Value": "five"},
                                                              {"FrameIndex": 10, "Value": "ten"}]}]}})");
    ASSERT_NE(timeline, nullptr);
    TQSprite* sprite = TQSprite::create("pic/w10h10.png");
    ASSERT_NE(sprite, nullptr);
    // The same tag for all four tracks, so they act on one sprite. It has to be a kit sprite, as
    // one of the tracks changes its picture.
    sprite->setAnimationActionTag(1);
    root->addChild(sprite);
    std::vector<std::string> events;
    timeline->setFrameEventCallFunc([&](const std::string& event, eng::Node* node, int index) {
        EXPECT_EQ(node, sprite);
        events.push_back(event + "@" + std::to_string(index));
    });
    // Binds the tracks to their nodes, so the later steps have a sprite to act on and to name in
    // the events.
    timeline->startWithTarget(root.get());
    timeline->gotoFrameAndPlay(7, false);
    EXPECT_FALSE(sprite->isVisible()) << "a jump enters the frame active there";
    EXPECT_EQ(sprite->getLocalZOrder(), 4);
    EXPECT_TRUE(events.empty()) << "but fires no event it jumped past";
    // One frame lasts 1/60 s: 7 + 2 = 9 is still short of the frame at 10, and the single step
    // after it arrives there.
    timeline->step(2 / 60.f);
    EXPECT_TRUE(events.empty());
    timeline->step(1 / 60.f);
    EXPECT_EQ(events, std::vector<std::string>{"ten@10"});
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_EQ(sprite->getLocalZOrder(), -2);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(40, 20)) << "the picture frame shows its file";
    events.clear();
    // The jump back to 0 fires nothing by itself, as no event sits there. The 12 frames that
    // follow then pass those at 5 and 10 in one go.
    timeline->gotoFrameAndPlay(0, false);
    timeline->step(12 / 60.f);
    EXPECT_EQ(events, (std::vector<std::string>{"five@5", "ten@10"}))
        << "one long step passes both, in order";
}

TEST_F(TQActionTimelineTest, PlaysEndOnTheirLastFrameAndLoopsCarryTheLeftoverTime) {
    struct Row {
        const char* name;
        bool loop;
        int frames;  // stepped one frame at a time
        double current;
        bool done;
        // Counts how often the play reached its last frame: once for a single play, however long
        // it is stepped afterwards, and once in each round of a loop.
        int lastFrameCalls;
        std::vector<std::string> events;
    };
    // The event at the start frame fires when stepping begins. In a loop, arriving at frame 10
    // fires "ten", then the play head is back at 0 and "zero" fires in the same step, so ten steps
    // give four events. "end" at frame 30 lies outside the segment and never shows.
    const Row rows[] = {
        {"once, half way", false, 5, 5, false, 0, {"zero", "five"}},
        {"once, to the end", false, 10, 10, true, 1, {"zero", "five", "ten"}},
        {"once, past the end", false, 14, 10, true, 1, {"zero", "five", "ten"}},
        {"loop, one round", true, 10, 0, false, 1, {"zero", "five", "ten", "zero"}},
        {"loop, one and a half", true, 15, 5, false, 1, {"zero", "five", "ten", "zero", "five"}},
        {"loop, three rounds",
         true,
         30,
         0,
         false,
         3,
         {"zero", "five", "ten", "zero", "five", "ten", "zero", "five", "ten", "zero"}},
    };
    addNode(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Read anew for each row, so no play head, listener or finished state carries over.
        eng::RefPtr<TQActionTimeline> timeline = read(kEvents);
        ASSERT_NE(timeline, nullptr);
        std::vector<std::string> events;
        int lastFrameCalls = 0;
        timeline->setFrameEventCallFunc([&](const std::string& e, eng::Node*, int) { events.push_back(e); });
        timeline->setLastFrameCallFunc([&] { ++lastFrameCalls; });
        timeline->startWithTarget(root.get());
        ASSERT_TRUE(timeline->play("firstTen", row.loop));
        // Single frames, so the ends are reached exactly. Steps longer than a whole loop are tried
        // after the table.
        for (int i = 0; i < row.frames; ++i)
            timeline->step(1 / 60.f);
        // The play head adds up fractions of a second, so it is compared with a small tolerance
        // and not for equality.
        EXPECT_NEAR(timeline->getCurrentFrame(), row.current, 1e-3);
        EXPECT_EQ(timeline->isDone(), row.done);
        EXPECT_EQ(timeline->isPlaying(), !row.done);
        EXPECT_EQ(lastFrameCalls, row.lastFrameCalls);
        EXPECT_EQ(events, row.events);
    }
    eng::RefPtr<TQActionTimeline> big = read(kEvents);
    big->startWithTarget(root.get());
    big->play("firstTen", true);
    // 25 frames in a loop of 10 are two full rounds and 5 left over.
    big->step(25 / 60.f);
    EXPECT_NEAR(big->getCurrentFrame(), 5, 1e-3) << "a step longer than the loop keeps only the remainder";
    // Asked for while the loop is still running, to show that the refusal neither stops it nor
    // moves it.
    EXPECT_FALSE(big->play("nope", false));
    EXPECT_TRUE(eng::logContains("no segment nope", "TQUtils"));
    EXPECT_TRUE(big->isPlaying()) << "an unknown segment changes nothing";
}

TEST_F(TQActionTimelineTest, SpeedScalesThePlayHeadAndTheDurations) {
    eng::RefPtr<TQActionTimeline> timeline = read(R"({"Animation": {"Duration": 90, "Speed": 2},
        "AnimationList": [{"Name": "seg10to40", "StartIndex": 10, "EndIndex": 40},
                          {"Name": "backwards", "StartIndex": 20, "EndIndex": 10}]})");
    ASSERT_NE(timeline, nullptr);
    struct Row {
        const char* name;
        float atSpeed1, atSpeed2;
    };
    // A segment lasts its frames / 60 / speed: (40 - 10) / 60 = 0.5 s, and half of that at speed
    // 2. The empty name stands for the whole timeline, 90 / 60 = 1.5 s. A segment that ends before
    // it starts lasts 0 s, as does an unknown one.
    const Row rows[] = {
        {"seg10to40", 0.5f, 0.25f}, {"", 1.5f, 0.75f}, {"backwards", 0, 0}, {"unknown", 0, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        timeline->setTimeSpeed(1);
        EXPECT_FLOAT_EQ(timeline->getAnimationDuration(row.name), row.atSpeed1);
        timeline->setTimeSpeed(2);
        EXPECT_FLOAT_EQ(timeline->getAnimationDuration(row.name), row.atSpeed2);
    }
    timeline->startWithTarget(root.get());
    timeline->play("seg10to40", false);
    // The loop above leaves the speed at 2, so 5 frames of time move the play head by 10, from 10
    // to 20.
    timeline->step(5 / 60.f);
    EXPECT_NEAR(timeline->getCurrentFrame(), 20, 1e-3);
    // Zero would hold the play head for ever and a negative speed would turn it back, so both are
    // replaced by 1.
    for (float speed : {0.0f, -1.0f}) {
        timeline->setTimeSpeed(speed);
        EXPECT_EQ(timeline->getTimeSpeed(), 1) << speed;
    }
    // Without a positive duration there is nothing to play, and the result is null and not an
    // empty timeline. The same goes for content that has no "Animation" at all.
    EXPECT_EQ(read(R"({"Animation": {"Duration": 0}})"), nullptr);
    EXPECT_EQ(read(R"({"Animation": {"Speed": 1}})"), nullptr);
    EXPECT_EQ(read(R"({"AnimationList": []})"), nullptr);
}

TEST_F(TQActionTimelineTest, ListenersMayRestartOrStopThePlayUnderThem) {
    eng::RefPtr<TQActionTimeline> timeline = read(kEvents);
    ASSERT_NE(timeline, nullptr);
    addNode(1);
    std::vector<std::string> events;
    // The restarted play can come to "five" again; without this flag the listener would restart it
    // each time.
    bool restarted = false;
    timeline->setFrameEventCallFunc([&](const std::string& e, eng::Node*, int) {
        events.push_back(e);
        if (e == "five" && !restarted) {
            restarted = true;
            timeline->gotoFrameAndPlay(0, 10, false);
        }
    });
    timeline->startWithTarget(root.get());
    timeline->gotoFrameAndPlay(1, 10, false);
    // Twenty frames would carry the first play from 1 past both 5 and 10. The restart at "five"
    // happens inside this step, so "ten" must not follow and the time left over must not move the
    // new play.
    timeline->step(20 / 60.f);
    EXPECT_EQ(events, (std::vector<std::string>{"five", "zero"}))
        << "the restarted play shows its start; the old step goes no further";
    EXPECT_EQ(timeline->getCurrentFrame(), 0);

    // Run as an action whose listener, in the middle of a frame, stops every action of its node and removes
    // the animated node.
    eng::Node* holder = eng::Node::create();
    // An action runs only on a node of the running scene, so this part needs the holder there and
    // not below the fixture's root.
    harness->scene()->addChild(holder);
    // Removing the node from its parent gives up the tree's hold on it. This reference keeps it
    // alive for the check of its parent at the end.
    eng::RefPtr<eng::Node> animated(addNode(1, holder));
    eng::RefPtr<TQActionTimeline> action = read(kEvents);
    action->setFrameEventCallFunc([&](const std::string& e, eng::Node* node, int) {
        if (e != "five") return;
        // Stops the very action whose step is making this call. The test's own reference keeps the
        // timeline alive, so what is left of the step and the checks below still have an object to
        // work on.
        holder->stopAllActions();
        node->removeFromParent();
    });
    holder->runAction(action.get());
    // Comes after runAction(), which gives the timeline its target; play() then picks the segment.
    action->play("firstTen", true);
    // Eight frames go past the event at 5, so the rest of that frame and the ones after it run
    // with the action stopped and the node removed.
    harness->step(8);
    EXPECT_EQ(animated->getParent(), nullptr);
    EXPECT_EQ(holder->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(action->getTimelines()[0]->getNode(), nullptr) << "a stopped timeline lets its nodes go";
}

TEST_F(TQActionTimelineTest, TracksBindByActionTagOutsideNestedLayoutsOrAllToTheTarget) {
    eng::RefPtr<TQActionTimeline> timeline = read(R"({"Animation": {"Duration": 10, "Timelines": [
        {"ActionTag": 1, "Property": "Alpha", "Frames": [{"Value": 10}]},
        {"ActionTag": 2, "Property": "Alpha", "Frames": [{"Value": 20}]},
        {"ActionTag": 3, "Property": "Alpha", "Frames": [{"Value": 30}]},
        {"ActionTag": 0, "Property": "Alpha", "Frames": [{"Value": 40}]}]}})");
    ASSERT_NE(timeline, nullptr);
    eng::Node* plain = addNode(1);
    TQSprite* kit = TQSprite::create();
    kit->setAnimationActionTag(2);
    // User data of 1 would make this sprite a second match for the first track if kit nodes were
    // looked up the way plain ones are.
    kit->setUserData(reinterpret_cast<void*>(intptr_t(1)));  // a kit node answers its animation tag
    plain->addChild(kit);
    eng::RefPtr<TQLayerJson2x> nested(TQLayerJson2x::create("inner.json"));
    ASSERT_TRUE(nested);
    nested->setAnimationActionTag(3);
    root->addChild(nested.get());
    // Has the same tag as the sprite but sits inside the nested layout, whose content is left
    // alone. It must keep its opacity of 255.
    eng::Node* insideNested = addNode(2, nested.get());
    eng::Node* untagged = addNode(0);

    // A jump both binds the tracks and applies frame 0, so no play has to be started here.
    timeline->gotoFrame(root.get(), 0);
    const auto& tracks = timeline->getTimelines();
    EXPECT_EQ(tracks[0]->getNode(), plain);
    EXPECT_EQ(tracks[1]->getNode(), kit) << "found below other nodes, but not inside the nested layout";
    EXPECT_EQ(tracks[2]->getNode(), nested.get()) << "the nested layout itself is found";
    EXPECT_EQ(tracks[3]->getNode(), nullptr) << "tag 0 binds nothing";
    EXPECT_EQ(plain->getOpacity(), 10);
    EXPECT_EQ(kit->getOpacity(), 20);
    EXPECT_EQ(insideNested->getOpacity(), 255);
    EXPECT_EQ(untagged->getOpacity(), 255);

    eng::Node* target = eng::Node::create();
    // A set target takes the place of the search by tag, for the track with tag 0 as well. The
    // tracks move over to it with the next jump, even though the root is still the node passed in.
    timeline->setAnimationTarget(target);
    timeline->gotoFrame(root.get(), 0);
    for (const auto& track : tracks)
        EXPECT_EQ(track->getNode(), target);
    EXPECT_EQ(target->getOpacity(), 40) << "the last track sets it last";
}

TEST_F(TQActionTimelineTest, ClonesAreDeepAndKeyframeEditsTouchOnlyTheClone) {
    eng::Node* node = addNode(1);
    node->setName("mover");
    node->setPosition(7, 9);
    eng::Node* other = addNode(2);
    other->setName("other");
    eng::RefPtr<TQActionTimeline> original =
        read(R"({"Animation": {"Duration": 20, "Speed": 0.5, "Timelines": [
        {"ActionTag": 1, "Property": "Position", "Frames": [{"X": 0, "Y": 0}, {"FrameIndex": 10, "X": 10},
                                                            {"FrameIndex": 20, "X": 20}]},
        {"ActionTag": 2, "Property": "Position", "Frames": [{"X": 100, "Y": 100}]},
        {"ActionTag": 1, "Property": "Alpha", "Frames": [{"Value": 9}]}]},
      "AnimationList": [{"Name": "a", "StartIndex": 0, "EndIndex": 10}]})");
    ASSERT_NE(original, nullptr);
    // Gives the original its bindings, which the clones must take over. It must not move the
    // nodes: two rows below count on the first one still being at (7, 9).
    original->startWithTarget(root.get());
    using Positions = std::vector<std::vector<eng::Vec2>>;  // per position track
    // Collects the values track by track and leaves out the alpha track. The cast to a reference
    // throws on a frame of another type, so a wrong frame cannot slip through as an empty value.
    auto positionsOf = [](const TQActionTimeline& timeline) {
        Positions out;
        for (const auto& track : timeline.getTimelines()) {
            if (track->getProperty() != "Position") continue;
            out.emplace_back();
            for (const auto& f : track->getFrames())
                out.back().push_back(dynamic_cast<const TQPositionFrame&>(*f).getValue());
        }
        return out;
    };
    // Taken before any edit and compared after each one. If a clone shared its frames with the
    // original, the first edit would already show here.
    const Positions unedited = positionsOf(*original);
    struct Row {
        const char* name;
        std::function<void(TQActionTimeline&)> edit;
        Positions expected;
    };
    // The expected lists have the three keys of tag 1 first, then the single key of tag 2. The
    // relative row adds the given node's place to every position track, also to one bound
    // elsewhere: (100, 100) + (7, 9) = (107, 109).
    const Row rows[] = {
        {"offset",
         [](TQActionTimeline& t) {
             t.setPositionFrameOffset({1, 2});
         },
         {{{1, 2}, {11, 2}, {21, 2}}, {{101, 102}}}},
        {"offset by name",
         [](TQActionTimeline& t) {
             // The name is that of the bound node, so only the track of tag 2 shifts.
             t.setPositionFrameOffset("other", {1, 2});
         },
         {{{0, 0}, {10, 0}, {20, 0}}, {{101, 102}}}},
        {"relative",
         [&](TQActionTimeline& t) { t.setPositionFrameRelative(node); },
         {{{7, 9}, {17, 9}, {27, 9}}, {{107, 109}}}},
        {"first",
         [&](TQActionTimeline& t) {
             // Each track takes the place of its own node, (7, 9) for one and (5, 5) for the
             // other. Moving this node does not disturb the rows that follow, as none of them
             // reads it.
             other->setPosition(5, 5);
             t.setFirstKeyframePosition();
         },
         {{{7, 9}, {10, 0}, {20, 0}}, {{5, 5}}}},
        {"last",
         [](TQActionTimeline& t) {
             // The last key differs by track: the third one in the first track, and in the second
             // its only key.
             t.setLastKeyframePosition({3, 4});
         },
         {{{0, 0}, {10, 0}, {3, 4}}, {{3, 4}}}},
        {"second",
         [](TQActionTimeline& t) {
             // Index 1 counts keys and is not a frame number. The track with a single key has no
             // second one and stays as it is.
             t.setKeyframePosition(1, {3, 4});
         },
         {{{0, 0}, {3, 4}, {20, 0}}, {{100, 100}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new clone for every row, so the edits do not add up.
        eng::RefPtr<TQActionTimeline> clone(original->clone());
        EXPECT_EQ(clone->getDuration(), 20);
        EXPECT_EQ(clone->getTimeSpeed(), 0.5f);
        ASSERT_NE(clone->getAnimationInfo("a"), nullptr);
        EXPECT_EQ(clone->getTimelines()[0]->getNode(), node) << "bindings are copied";
        row.edit(*clone);
        EXPECT_EQ(positionsOf(*clone), row.expected);
        EXPECT_EQ(positionsOf(*original), unedited);
    }
}

TEST_F(TQActionTimelineTest, RemovingOtherSegmentsDropsTracksAndOptionallyFrames) {
    const char* content = R"({"Animation": {"Duration": 60, "Timelines": [
        {"ActionTag": 1, "Property": "Alpha", "Frames": [{"Value": 1}, {"FrameIndex": 15}, {"FrameIndex": 40}]},
        {"ActionTag": 1, "Property": "ZOrder", "Frames": [{"FrameIndex": 30}, {"FrameIndex": 50}]},
        {"ActionTag": 1, "Property": "Wobble", "Frames": [{"FrameIndex": 12}]}]},
      "AnimationList": [{"Name": "mid", "StartIndex": 10, "EndIndex": 20}]})";
    struct Row {
        bool framesOnly;
        std::vector<std::vector<int>> indices;  // of the tracks left
    };
    // The segment runs from 10 to 20. A track stays if one of its frames falls inside, so alpha
    // stays for its 15 and the z-order track with 30 and 50 goes. The unknown property's frame at
    // 12 was never read, so that track is empty and goes too. With the flag set, alpha also loses
    // its 0 and 40.
    const Row rows[] = {{false, {{0, 15, 40}}}, {true, {{15}}}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.framesOnly);
        eng::RefPtr<TQActionTimeline> timeline = read(content);
        ASSERT_TRUE(timeline->removeOtherAnimationTimeline("mid", row.framesOnly));
        std::vector<std::vector<int>> indices;
        for (const auto& track : timeline->getTimelines()) {
            indices.emplace_back();
            for (const auto& f : track->getFrames())
                indices.back().push_back(f->getFrameIndex());
        }
        EXPECT_EQ(indices, row.indices);
    }
    // Read again, since the rounds above cut down their own copies. A name that is not found must
    // leave all three tracks, even the empty one.
    eng::RefPtr<TQActionTimeline> timeline = read(content);
    EXPECT_FALSE(timeline->removeOtherAnimationTimeline("nope", true));
    EXPECT_EQ(timeline->getTimelines().size(), 3u);
}

}  // namespace
