// One animation playing (or queued) on a track of an AnimationState, and the notifications it gives.
//
// `time` is the playback time since the entry started, in the entry's own time scale; it keeps growing across
// loops and may run backwards. The owner may write time, timeScale, delay, alpha and loop at any moment (that
// is how pausing, seeking and reverse play work), and may set a listener. An entry stays valid while it is
// current, queued or fading out, and until the notifications of the update that ended it have been delivered.
#pragma once

#include <functional>
#include <memory>

namespace skel {

class Animation;
struct Event;
class TrackEntry;

enum class EventType { Start, End, Complete, Event };

// `event` is set for EventType::Event; `loopCount` for Complete (the number of whole passes so far).
using AnimationListener =
    std::function<void(TrackEntry& entry, EventType type, const Event* event, int loopCount)>;

class TrackEntry {
public:
    TrackEntry(const Animation& animation, int trackIndex, bool loop)
        : loop(loop), animation_(&animation), trackIndex_(trackIndex) {}

    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return trackIndex_; }

    bool loop;
    float time = 0;
    float timeScale = 1;
    // Current entry: seconds to wait before it starts playing. Queued entry: the previous entry's time at
    // which this one takes over.
    float delay = 0;
    float alpha = 1;  // weight of this entry's pose over what lies below it
    AnimationListener listener;

    float lastTime() const { return lastTime_; }  // time before the latest update
    float duration() const;
    bool isComplete() const { return time >= duration(); }

    // The entry fading out under this one, and how far the cross-fade has come.
    const TrackEntry* mixingFrom() const { return mixingFrom_.get(); }
    float mixTime() const { return mixTime_; }
    float mixDuration() const { return mixDuration_; }
    TrackEntry* next() const { return next_.get(); }

private:
    friend class AnimationState;
    const Animation* animation_;
    int trackIndex_;
    float lastTime_ = 0;
    bool fromStart_ = true;  // no step taken yet, so a key at the start time still counts as passed
    float mixTime_ = 0, mixDuration_ = 0;
    std::unique_ptr<TrackEntry> mixingFrom_;
    std::unique_ptr<TrackEntry> next_;
};

}  // namespace skel
