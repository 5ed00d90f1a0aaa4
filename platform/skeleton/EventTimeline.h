// Events keyed in an animation, and the timeline that holds them.
//
// An event key carries its own int, float and string values (defaulting to the event's declared ones). Events
// do not change the pose; they are reported when playback passes their time, forward or backward.
#pragma once

#include <string>

#include "platform/skeleton/Timeline.h"

namespace skel {

struct EventData;

struct Event {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1, balance = 0;
};

class EventTimeline : public Timeline {
public:
    EventTimeline() : Timeline(TimelineType::Event) {}
    // Keys must come in time order.
    void addFrame(Event event);
    const std::vector<Event>& events() const { return events_; }
    uint64_t propertyId() const override { return makeId(type(), 0); }
    void apply(Skeleton&, float, float, MixBlend) const override {}

    // Keys with from < t <= to (from <= t when `includeFrom`), in time order.
    void collectForward(float from, float to, bool includeFrom, std::vector<const Event*>& out) const;
    // Keys with to <= t < from, latest first.
    void collectBackward(float from, float to, std::vector<const Event*>& out) const;

private:
    std::vector<Event> events_;
};

}  // namespace skel
