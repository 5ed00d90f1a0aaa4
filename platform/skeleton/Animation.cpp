// Time wrapping, posing and event collection of an animation.
#include "platform/skeleton/Animation.h"

#include <algorithm>
#include <cmath>

namespace skel {

// The property ids are copied out and sorted once, because hasProperty searches them by halves.
// Duplicate ids do no harm there.
Animation::Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration)
    : name_(std::move(name)), timelines_(std::move(timelines)), duration_(duration) {
    for (const auto& t : timelines_)
        properties_.push_back(t->propertyId());
    std::sort(properties_.begin(), properties_.end());
}

bool Animation::hasProperty(uint64_t propertyId) const {
    return std::binary_search(properties_.begin(), properties_.end(), propertyId);
}

float Animation::localTime(float time, bool loop) const {
    // Also keeps fmod below from dividing by zero.
    if (duration_ <= 0) return 0;
    if (!loop) return std::clamp(time, 0.0f, duration_);
    float t = std::fmod(time, duration_);
    // fmod keeps the sign of the time: with duration 2, time -0.5 gives -0.5, and adding 2 gives
    // 1.5.
    return t < 0 ? t + duration_ : t;
}

void Animation::apply(Skeleton& skeleton, float lastTime, float time, bool loop,
                      std::vector<const Event*>* events, float alpha, MixBlend blend) const {
    float local = localTime(time, loop);
    for (const auto& t : timelines_)
        t->apply(skeleton, local, alpha, blend);
    if (events) collectEvents(lastTime, time, loop, false, *events);
}

void Animation::collectEvents(float lastTime, float time, bool loop, bool fromStart,
                              std::vector<const Event*>& out) const {
    // A step of zero length meets no key, not even with fromStart.
    if (time == lastTime) return;
    bool forward = time > lastTime;
    bool wraps = loop && duration_ > 0;
    // Compares pass numbers. With duration 2, going from 1.5 to 2.5 changes the pass from 0 to 1,
    // so the range is split into 1.5 to 2 and 0 to 0.5.
    bool crossed = wraps && std::floor(lastTime / duration_) != std::floor(time / duration_);
    // The inner max keeps the clamp bounds in order if the duration is negative. Past the end of a
    // non-looping animation both ends clamp to the duration, so its last key is not met again.
    float from = wraps ? localTime(lastTime, true) : std::clamp(lastTime, 0.0f, std::max(duration_, 0.0f));
    float to = wraps ? localTime(time, true) : std::clamp(time, 0.0f, std::max(duration_, 0.0f));
    // A non-looping playback that started before 0 has not met the key at 0 yet.
    bool includeFrom = fromStart || (!wraps && lastTime < 0);
    for (const auto& t : timelines_) {
        if (t->type() != TimelineType::Event) continue;
        const auto& events = static_cast<const EventTimeline&>(*t);
        if (forward) {
            if (crossed) {
                events.collectForward(from, duration_, includeFrom, out);
                // The start of a new pass counts as included, otherwise a key at 0 would be missed
                // on each wrap.
                events.collectForward(0, to, true, out);
            } else {
                events.collectForward(from, to, includeFrom, out);
            }
        } else if (crossed) {
            // The mirror case: from 2.5 back to 1.5 with duration 2 runs from 0.5 down to 0, then
            // from 2 down to 1.5.
            events.collectBackward(from, 0, out);
            events.collectBackward(duration_, to, out);
        } else {
            events.collectBackward(from, to, out);
        }
    }
}

}  // namespace skel
