// The action that plays a layout's key-frame timelines: one track per animated property of a node, a
// duration in frames, a speed, and named segments ("animation infos") that can be played by name.
//
// Binding. Started on a node, the action binds every track to the node's descendant whose action tag is the
// track's (a kit node's animation action tag, any other node's user data; 0 binds nothing). The search does
// not enter nested layouts, which play their own timelines, though a nested layout itself can be bound. With
// an animation target set, every track is bound to the target instead.
//
// Playing. The play head runs at 60 frames a second times the speed, from a start frame to an end frame.
// Starting a play shows the start frame at once; every step then sets the tweened values and enters the
// frames the head passed (see TQTimelineFrame). Reaching the end frame calls the last-frame listener; a loop
// then goes on from the start frame with whatever time was left over, a single play stops there and the
// action is done. A looping play is never done. Listeners may stop, restart or edit the timeline, or remove
// nodes: the step stops at once when the play was stopped or restarted, and bound nodes are held.
//
// Cloning copies the duration, speed, segments, tracks (deeply, bindings included) and animation target;
// not the play state nor the listeners. The animation target is held: do not make a timeline's owner its
// own target, or neither is ever freed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kit/TQTimeline.h"
#include "platform/engine/actions/Action.h"

namespace eng {
class JsonValue;
}

class TQActionTimeline : public eng::Action {
public:
    // The tag of every timeline action a layout runs.
    static constexpr int kLayoutActionTag = 32019;
    static constexpr double kFramesPerSecond = 60;

    struct AnimationInfo {
        std::string name;
        int startIndex = 0;
        int endIndex = 0;
    };
    using FrameEventCallback = std::function<void(const std::string& event, eng::Node* node, int frameIndex)>;
    using LastFrameCallback = std::function<void()>;

    static TQActionTimeline* create();

    // ---- reading (TQActionTimelineRead.cpp) ----
    // The timeline of a layout's "Content"."Content"; null when it has no "Animation" of at least one frame.
    static TQActionTimeline* createActionTimeline(const eng::JsonValue& content);
    static std::shared_ptr<TQTimeline> readTimeline(const eng::JsonValue& json);
    // The frame of a track of `property`, its value read; null for a property no frame kind has.
    static std::shared_ptr<TQTimelineFrame> readFrame(const std::string& property,
                                                      const eng::JsonValue& json);
    // Index, tween flag and curve: "FrameIndex", "Tween", "EasingData"."Type", and the frame's own "Points".
    static void readFrameEasingData(TQTimelineFrame& frame, const eng::JsonValue& json);

    // ---- shape ----
    int getDuration() const { return duration_; }
    void setDuration(int frames);
    float getTimeSpeed() const { return speed_; }
    // A speed that is not positive would never move the play head; it is taken as 1.
    void setTimeSpeed(float speed);
    // Replaces a segment of the same name; an end before the start is moved to the start.
    void addAnimationInfo(AnimationInfo info);
    const std::vector<AnimationInfo>& getAnimationInfos() const { return infos_; }
    const AnimationInfo* getAnimationInfo(const std::string& name) const;
    void addTimeline(std::shared_ptr<TQTimeline> timeline);
    const std::vector<std::shared_ptr<TQTimeline>>& getTimelines() const { return timelines_; }
    // Seconds: the segment's length (0 when unknown), or the whole duration for an empty name.
    float getAnimationDuration(const std::string& name) const;

    // ---- playing ----
    // False (and a log line) for an unknown segment; nothing changes then.
    bool play(const std::string& name, bool loop);
    void gotoFrameAndPlay(int startIndex, bool loop) { gotoFrameAndPlay(startIndex, duration_, loop); }
    void gotoFrameAndPlay(int startIndex, int endIndex, bool loop);
    void gotoFrameAndPause(int frameIndex);
    void pause() { playing_ = false; }
    void resume() { playing_ = !reachedEnd(); }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    double getCurrentFrame() const { return current_; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    void setFrameEventCallFunc(FrameEventCallback fn) { onFrameEvent_ = std::move(fn); }
    void setLastFrameCallFunc(LastFrameCallback fn) { onLastFrame_ = std::move(fn); }
    // Called by event frames.
    void emitFrameEvent(const std::string& event, eng::Node* node, int frameIndex);
    // Changes whenever a play starts or stops; lets frame work notice that it restarted the timeline.
    uint64_t getGeneration() const { return generation_; }

    // ---- binding ----
    void setAnimationTarget(eng::Node* target) { animationTarget_ = target; }
    eng::Node* getAnimationTarget() const { return animationTarget_.get(); }
    // Binds to `node` and shows `frameIndex`, paused, without running as an action.
    void gotoFrame(eng::Node* node, int frameIndex);
    // Stops every action of the descendants of `node` that some track would bind to.
    void stopAllNodeAction(eng::Node* node) const;
    // Drops the tracks without a key frame in the segment and, with `framesOnly`, every key frame outside it
    // from the rest. False (and a log line) for an unknown segment; nothing changes then.
    bool removeOtherAnimationTimeline(const std::string& name, bool framesOnly);
    // A kit node's animation action tag, any other node's user data.
    static int actionTagOf(const eng::Node* node);
    static void setActionTagOf(eng::Node* node, int tag);

    // ---- key-frame edits (TQActionTimelineEdits.cpp), usually on a clone before it plays ----
    // Moves every position key frame by where `node` stands.
    void setPositionFrameRelative(const eng::Node* node);
    void setPositionFrameOffset(eng::Vec2 offset);
    // Only the tracks bound to a node of that name.
    void setPositionFrameOffset(const std::string& nodeName, eng::Vec2 offset);
    // Each bound track's first position key frame becomes where its node stands.
    void setFirstKeyframePosition();
    void setLastKeyframePosition(eng::Vec2 position);
    void setKeyframePosition(int index, eng::Vec2 position);

    // ---- the action ----
    TQActionTimeline* clone() const override;
    void startWithTarget(eng::Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return !loop_ && reachedEnd(); }

private:
    TQActionTimeline() = default;
    bool reachedEnd() const { return current_ >= end_; }
    void bind(eng::Node* root);
    // Puts the play head on `frame` and shows it; false when frame work restarted or stopped the play.
    bool jumpTo(double frame);
    // Moves the play head forward to `frame`; false as above.
    bool moveTo(double frame);
    // Each track's position key frames, in order, for an edit.
    template <class Edit>
    void editPositionFrames(Edit edit);

    int duration_ = 0;
    float speed_ = 1;
    std::vector<AnimationInfo> infos_;
    std::vector<std::shared_ptr<TQTimeline>> timelines_;
    eng::RefPtr<eng::Node> animationTarget_;

    double current_ = 0;
    int start_ = 0, end_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    uint64_t generation_ = 0;
    FrameEventCallback onFrameEvent_;
    LastFrameCallback onLastFrame_;
};
