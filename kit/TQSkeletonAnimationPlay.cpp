// Skeleton nodes: playing on tracks, reverse play, mixes, listeners and what is playing.
#include <algorithm>

#include "kit/TQSkeletonAnimation.h"
#include "platform/skeleton/Animation.h"

// What one entry's listeners are, shared by every copy of the runtime listener that calls them (the state
// copies a listener before calling it, so a listener may replace itself).
struct TQSkeletonAnimation::EntryListeners {
    // Any of these may be unset; callCopy then skips the call.
    StartListener start;
    EndListener end;
    CompleteListener complete;
    EventListener event;
};

struct TQSkeletonAnimation::EntryDispatch {
    // A plain pointer that does not keep the node alive, so the dispatch must not be called once
    // the node is gone.
    TQSkeletonAnimation* node;
    std::shared_ptr<EntryListeners> listeners;

    void operator()(skel::TrackEntry& entry, skel::EventType type, const skel::Event* event,
                    int loopCount) const {
        // The entry is passed on, not the listeners held here, so onTrackEntryEvent works with
        // whatever the entry carries at that moment.
        node->onTrackEntryEvent(entry, type, event, loopCount);
    }
};

namespace {

// Calls a copy, so the listener may clear or replace itself while it runs.
template <class Fn, class... Args>
void callCopy(const Fn& fn, Args... args) {
    // An unset listener tests false and is not called.
    if (Fn copy = fn) copy(args...);
}

}  // namespace

// ---- playing
// ------------------------------------------------------------------------------------------------

skel::TrackEntry* TQSkeletonAnimation::playAnimation(const std::string& name, bool loop, int track) {
    // A negative scale is what playAnimationReverse leaves behind. Forward play flips the sign but
    // keeps the speed, so -1 becomes 1.
    if (timeScale_ < 0) timeScale_ = -timeScale_;
    skel::TrackEntry* entry = nullptr;
    guarded([&] { entry = state_->setAnimation(track, name, loop); });
    return entry;
}

skel::TrackEntry* TQSkeletonAnimation::addAnimation(const std::string& name, bool loop, int track,
                                                    float delay) {
    skel::TrackEntry* entry = nullptr;
    // Unlike playAnimation, this leaves timeScale_ alone, so queueing during reverse play does not
    // change the direction.
    guarded([&] { entry = state_->addAnimation(track, name, loop, delay); });
    return entry;
}

skel::TrackEntry* TQSkeletonAnimation::playAnimationReverse(const std::string& name, bool loop) {
    // Reverse play starts the animation forwards, runs it ahead to just before its end and then
    // lets time go backwards. It uses track 0, but timeScale_ belongs to the whole node.
    skel::TrackEntry* entry = playAnimation(name, loop, 0);
    // With no entry there is no duration to run to. By now playAnimation has already made a
    // negative timeScale_ positive.
    if (!entry) return nullptr;
    float duration = entry->animation().duration();
    // An animation of 2 seconds runs ahead 1.99 when played once and 19999.99 when looped, which
    // leaves about 10000 rounds to play back. A duration under 0.01 gives a negative lead, which
    // is raised to 0 below.
    float lead = (loop ? 10000 * duration : duration) - 0.01f;
    guarded([&] {
        // The scale is 1 while running ahead and turns to -1 last, so the lead is covered with
        // time going forwards.
        timeScale_ = 1;
        // Only the animation and what follows it run ahead; slot fades keep to real time.
        advanceAnimation(std::max(lead, 0.0f));
        // Bound nodes are moved now, so they match the bones without waiting for a later update.
        updateBindings();
        timeScale_ = -1;
    });
    return entry;
}

void TQSkeletonAnimation::pauseAnimation(skel::TrackEntry* entry) {
    // Only this entry stops. The node's timeScale_ is untouched, so other tracks play on.
    if (entry) entry->timeScale = 0;
}

void TQSkeletonAnimation::resumeAnimation(skel::TrackEntry* entry, float timeScale) {
    // The speed from before the pause is not remembered: an entry that ran at 1.5 needs 1.5 passed
    // in to go on as before.
    if (entry) entry->timeScale = timeScale;
}

void TQSkeletonAnimation::seekAnimation(skel::TrackEntry* entry, float time) {
    // The time is stored as given, neither clamped to the duration nor applied to the bones in
    // this call.
    if (entry) entry->time = time;
}

// The track number is ignored: a mix is stored for a pair of names, whatever track they play on.
void TQSkeletonAnimation::setAnimationMix(const std::string& from, const std::string& to, float duration,
                                          int) {
    state_->data().setMix(from, to, duration);
}

void TQSkeletonAnimation::setAnimationMix(const std::vector<std::string>& names, float duration, int track) {
    for (const std::string& from : names) {
        for (const std::string& to : names) {
            // Both directions of each pair are set, so three different names make six mixes.
            if (from != to) setAnimationMix(from, to, duration, track);
        }
    }
}

// ---- listeners
// ----------------------------------------------------------------------------------------------

TQSkeletonAnimation::EntryListeners& TQSkeletonAnimation::entryListeners(skel::TrackEntry& entry) {
    // An existing dispatch is reused, so setting an end listener keeps the start listener set
    // before. A listener of any other type on the entry is replaced below.
    if (auto* dispatch = entry.listener.target<EntryDispatch>()) return *dispatch->listeners;
    auto listeners = std::make_shared<EntryListeners>();
    entry.listener = EntryDispatch{this, listeners};
    return *listeners;
}

void TQSkeletonAnimation::setTrackStartListener(skel::TrackEntry* entry, StartListener fn) {
    // The other three setters work the same way: a null entry is ignored, and an empty function
    // clears the listener.
    if (entry) entryListeners(*entry).start = std::move(fn);
}

void TQSkeletonAnimation::setTrackEndListener(skel::TrackEntry* entry, EndListener fn) {
    if (entry) entryListeners(*entry).end = std::move(fn);
}

void TQSkeletonAnimation::setTrackCompleteListener(skel::TrackEntry* entry, CompleteListener fn) {
    if (entry) entryListeners(*entry).complete = std::move(fn);
}

void TQSkeletonAnimation::setTrackEventListener(skel::TrackEntry* entry, EventListener fn) {
    if (entry) entryListeners(*entry).event = std::move(fn);
}

void TQSkeletonAnimation::onTrackEntryEvent(skel::TrackEntry& entry, skel::EventType type,
                                            const skel::Event* event, int loopCount) {
    auto* dispatch = entry.listener.target<EntryDispatch>();
    if (!dispatch) return;
    std::shared_ptr<EntryListeners> listeners =
        dispatch->listeners;  // the entry may drop its listener meanwhile
    // Read before the callback runs, so the entry is not touched after a listener had its chance
    // to change what is playing.
    int track = entry.trackIndex();
    switch (type) {
        case skel::EventType::Start:
            callCopy(listeners->start, track);
            break;
        case skel::EventType::End:
            callCopy(listeners->end, track);
            break;
        case skel::EventType::Complete:
            callCopy(listeners->complete, track, loopCount);
            break;
        case skel::EventType::Event:
            callCopy(listeners->event, track, event);
            break;
    }
}

void TQSkeletonAnimation::onAnimationStateEvent(skel::TrackEntry& entry, skel::EventType type,
                                                const skel::Event* event, int loopCount) {
    int track = entry.trackIndex();
    switch (type) {
        case skel::EventType::Start:
            // Stored before the callback, so a start listener that asks getAnimationName gets the
            // new name.
            animationNames_[track] = entry.animation().name();
            callCopy(startListener_, track);
            break;
        case skel::EventType::End:
            callCopy(endListener_, track);
            break;
        case skel::EventType::Complete:
            callCopy(completeListener_, track, loopCount);
            break;
        case skel::EventType::Event:
            callCopy(eventListener_, track, event);
            break;
    }
}

// ---- queries
// ------------------------------------------------------------------------------------------------

bool TQSkeletonAnimation::isSkeletonAniCompleted(int track) const {
    const skel::TrackEntry* entry = state_->getCurrent(track);
    // An empty track counts as completed. For an animation of 2 seconds, a time of 1.99 is not
    // complete and 2 is.
    return !entry || entry->time >= entry->animation().duration();
}

bool TQSkeletonAnimation::isAnimationLoop(int track) const {
    if (track < 0 || track >= state_->trackCount()) return false;
    const skel::TrackEntry* entry = state_->getCurrent(track);
    return entry && entry->loop;
}

std::string TQSkeletonAnimation::getPlayingAnimationName(int track) const {
    // This asks what is on the track now, whereas getAnimationName returns the name last started
    // there, even after it ended.
    const skel::TrackEntry* entry = state_->getCurrent(track);
    return entry ? entry->animation().name() : std::string();
}

std::string TQSkeletonAnimation::getAnimationName(int track) const {
    auto it = animationNames_.find(track);
    return it == animationNames_.end() ? std::string() : it->second;
}

float TQSkeletonAnimation::getAnimationEventTime(const std::string& animation, const std::string& event,
                                                 const char* text, int timelineIndex) const {
    return getAnimationEventTime(getAnimation(animation), event, text, timelineIndex);
}

float TQSkeletonAnimation::getAnimationEventTime(const skel::Animation* animation, const std::string& event,
                                                 const char* text, int timelineIndex) const {
    // -1 stands for not found throughout, so callers must test for it before using the result as a
    // time.
    if (!animation) return -1;
    const auto& timelines = animation->timelines();
    size_t first = 0, last = timelines.size();
    // -1 searches all timelines; an index of 2 narrows the range to first 2 and last 3. Negative
    // values are refused before the cast to size_t would turn them into huge ones.
    if (timelineIndex != -1) {
        if (timelineIndex < 0 || size_t(timelineIndex) >= timelines.size()) return -1;
        first = size_t(timelineIndex);
        last = first + 1;
    }
    for (size_t i = first; i < last; ++i) {
        if (timelines[i]->type() != skel::TimelineType::Event) continue;
        for (const skel::Event& key : static_cast<const skel::EventTimeline&>(*timelines[i]).events()) {
            // The first match in timeline order wins, even if a later timeline has an earlier key.
            // A null text accepts any string, while an empty one matches only keys whose string is
            // empty.
            if (key.data && key.data->name == event && (!text || key.stringValue == text)) return key.time;
        }
    }
    return -1;
}
