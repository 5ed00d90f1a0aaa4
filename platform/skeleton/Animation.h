// An animation: named timelines with a duration, applied to a skeleton at a time.
//
// Time may run backwards. A looping animation wraps any time, negative ones included, into [0, duration); a
// non-looping one holds its first pose before 0 and its last pose after the end.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/skeleton/EventTimeline.h"
#include "platform/skeleton/Timeline.h"

namespace skel {

class Skeleton;

class Animation {
public:
    Animation(std::string name, std::vector<std::unique_ptr<Timeline>> timelines, float duration);

    const std::string& name() const { return name_; }
    float duration() const { return duration_; }
    const std::vector<std::unique_ptr<Timeline>>& timelines() const { return timelines_; }
    bool hasProperty(uint64_t propertyId) const;

    // The time within the animation that an unwrapped playback time shows.
    float localTime(float time, bool loop) const;

    // Poses the skeleton at `time` and, when `events` is given, adds the event keys passed since `lastTime`
    // (keys in (lastTime, time], or in [time, lastTime) when going backwards).
    void apply(Skeleton& skeleton, float lastTime, float time, bool loop, std::vector<const Event*>* events,
               float alpha = 1, MixBlend blend = MixBlend::Setup) const;

    // Event keys passed going from `lastTime` to `time`, in the order playback meets them. A looping
    // animation wraps at most once per call, so a long step does not repeat its events. `fromStart` also
    // takes a key at exactly `lastTime` (the first step of a playback).
    void collectEvents(float lastTime, float time, bool loop, bool fromStart,
                       std::vector<const Event*>& out) const;

private:
    std::string name_;
    std::vector<std::unique_ptr<Timeline>> timelines_;
    float duration_;
    std::vector<uint64_t> properties_;  // sorted
};

}  // namespace skel
