// Plays animations on numbered tracks, queues the next ones, cross-fades between them and reports what
// happens.
//
// Rules callers rely on:
// - `setAnimation` replaces the track's entry (and drops its queue). The old entry gets End, the new one
// Start,
//   both before `setAnimation` returns. With a mix duration for the pair the old entry fades out underneath.
// - `addAnimation` on an empty track starts at once, like `setAnimation`; otherwise it queues. A queued entry
//   with delay <= 0 takes over when the previous entry ends (a non-looping one) or finishes its current pass
//   (a looping one), earlier by the mix duration and by -delay; a positive delay counts from the previous
//   entry's start. It gets Start during the update in which it takes over.
// - `update(dt)` advances every track by dt times the state's and the entry's time scales; negative steps
// play
//   backwards. Event notifications come for every event key passed (backward play meets keys in reverse
//   order), then at most one Complete per entry: a non-looping entry completes when its time reaches the
//   duration, a looping one each time its number of whole passes grows, with that number as the loop count.
//   Backward play never completes.
// - A non-looping entry that has ended stays current and holds its last pose until it is replaced or cleared.
// - `clearTrack` ends the current entry (End) and drops the queue without notifications; the pose stays.
// - Entry listeners hear an entry's notifications before the state listener does. Listeners may call any
// member,
//   including setAnimation and update; notifications raised meanwhile are delivered in order.
// - `apply` writes the pose: track 0 over the setup pose, higher tracks over what lies below. It sends
// nothing.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/skeleton/AnimationStateData.h"
#include "platform/skeleton/TrackEntry.h"

namespace skel {

class Skeleton;

class AnimationState {
public:
    explicit AnimationState(const SkeletonData& data) : data_(data) {}
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    AnimationStateData& data() { return data_; }
    const AnimationStateData& data() const { return data_; }
    float timeScale = 1;
    void setListener(AnimationListener listener) { listener_ = std::move(listener); }

    // Null (and a log line) when the animation does not exist or the track number is out of range.
    TrackEntry* setAnimation(int track, std::string_view name, bool loop);
    TrackEntry* setAnimation(int track, const Animation& animation, bool loop);
    TrackEntry* addAnimation(int track, std::string_view name, bool loop, float delay);
    TrackEntry* addAnimation(int track, const Animation& animation, bool loop, float delay);
    void clearTrack(int track);
    void clearTracks();

    TrackEntry* getCurrent(int track) const;
    int trackCount() const { return int(tracks_.size()); }

    void update(float dt);
    void apply(Skeleton& skeleton) const;

    // Tracks above this number are refused, so a bad number cannot make the track list huge.
    static constexpr int kMaxTracks = 64;

private:
    struct Notification {
        TrackEntry* entry;
        EventType type;
        const Event* event;
        int loopCount;
    };

    bool validTrack(int track) const;
    TrackEntry* start(int track, const Animation& animation, bool loop, float delay);
    void makeCurrent(int track, std::unique_ptr<TrackEntry> entry);
    void advance(TrackEntry& entry, float delta);
    void retire(std::unique_ptr<TrackEntry> entry);
    void notify(TrackEntry& entry, EventType type, const Event* event = nullptr, int loopCount = 0);
    void deliver();

    AnimationStateData data_;
    AnimationListener listener_;
    std::vector<std::unique_ptr<TrackEntry>> tracks_;
    std::vector<Notification> queue_;
    size_t delivered_ = 0;
    bool delivering_ = false;
    // Entries that left their track, kept until their notifications have been delivered.
    std::vector<std::unique_ptr<TrackEntry>> retired_;
    std::vector<const Event*> events_;
};

}  // namespace skel
