// Finding the event keys passed between two times.
#include "platform/skeleton/EventTimeline.h"

#include <algorithm>

namespace skel {

// Bisects key times held in step with the events, so a position found in one array picks the event
// in the other. A later addFrame can invalidate the collected pointers.
void EventTimeline::addFrame(Event event) {
    times_.push_back(event.time);
    events_.push_back(std::move(event));
}

void EventTimeline::collectForward(float from, float to, bool includeFrom,
                                   std::vector<const Event*>& out) const {
    auto first = includeFrom ? std::lower_bound(times_.begin(), times_.end(), from)
                             : std::upper_bound(times_.begin(), times_.end(), from);
    auto last = std::upper_bound(times_.begin(), times_.end(), to);
    // When from lies beyond to, first may be past last, and the less-than test then collects
    // nothing.
    for (auto it = first; it < last; ++it)
        out.push_back(&events_[size_t(it - times_.begin())]);
}

void EventTimeline::collectBackward(float from, float to, std::vector<const Event*>& out) const {
    // Keys at 1, 2 and 3, going from 3 to 1, give 2 and then 1.
    auto first = std::lower_bound(times_.begin(), times_.end(), to);
    auto last = std::lower_bound(times_.begin(), times_.end(), from);
    for (auto it = last; it > first; --it)
        out.push_back(&events_[size_t(it - times_.begin()) - 1]);
}

}  // namespace skel
