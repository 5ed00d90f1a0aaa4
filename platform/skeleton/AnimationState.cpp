// Track bookkeeping, time stepping, cross-fades and the notification queue.
#include "platform/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Diagnostics.h"
#include "platform/skeleton/SkeletonData.h"

namespace skel {

float TrackEntry::duration() const {
    return animation_->duration();
}

bool AnimationState::validTrack(int track) const {
    if (track >= 0 && track < kMaxTracks) return true;
    reportSkipped("animation track out of range: " + std::to_string(track));
    return false;
}

TrackEntry* AnimationState::setAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = data_.skeletonData().findAnimation(name);
    if (!animation) {
        reportSkipped("animation not found: " + std::string(name));
        return nullptr;
    }
    return setAnimation(track, *animation, loop);
}

TrackEntry* AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
    return validTrack(track) ? start(track, animation, loop, 0) : nullptr;
}

// The delay is set before the entry becomes current. The state owns the entry; the returned
// pointer is good until the entry has left its track and its notifications are delivered.
TrackEntry* AnimationState::start(int track, const Animation& animation, bool loop, float delay) {
    auto entry = std::make_unique<TrackEntry>(animation, track, loop);
    entry->delay = delay;
    TrackEntry* result = entry.get();
    makeCurrent(track, std::move(entry));
    deliver();
    return result;
}

TrackEntry* AnimationState::addAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* animation = data_.skeletonData().findAnimation(name);
    if (!animation) {
        reportSkipped("animation not found: " + std::string(name));
        return nullptr;
    }
    return addAnimation(track, *animation, loop, delay);
}

// The delay is worked out once, when queueing, so later changes to the mix table or to the
// previous entry's time do not move it. On an empty track a positive delay makes the new entry
// current but waiting.
TrackEntry* AnimationState::addAnimation(int track, const Animation& animation, bool loop, float delay) {
    if (!validTrack(track)) return nullptr;
    TrackEntry* last = getCurrent(track);
    if (!last) return start(track, animation, loop, delay);
    while (last->next_)
        last = last->next_.get();
    auto entry = std::make_unique<TrackEntry>(animation, track, loop);
    if (delay <= 0) {
        float d = last->duration();
        // Finds the previous entry's end on its own clock. A loop of duration 2 at time 4.5 is in
        // its third pass, so the end is 2 * (1 + 2) = 6; with a mix of 0.5 and delay 0 the new
        // entry takes over at 5.5. A non-looping entry past its duration ends now, and so does one
        // without length.
        float end = d <= 0       ? last->time
                    : last->loop ? d * (1 + std::floor(std::max(last->time, 0.0f) / d))
                                 : std::max(d, last->time);
        delay += end - data_.getMix(&last->animation(), &animation);
    }
    entry->delay = delay;
    TrackEntry* result = entry.get();
    last->next_ = std::move(entry);
    return result;
}

void AnimationState::clearTrack(int track) {
    // An unused track is ignored without a log line. The slot stays in the list after clearing, so
    // other tracks keep their numbers.
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)]) return;
    std::unique_ptr<TrackEntry> entry = std::move(tracks_[size_t(track)]);
    notify(*entry, EventType::End);
    retire(std::move(entry));
    deliver();
}

void AnimationState::clearTracks() {
    // The size is read again each time round, because clearTrack runs listeners and they may add
    // tracks.
    for (size_t i = 0; i < tracks_.size(); ++i)
        clearTrack(int(i));
}

// Also returns an entry that is still waiting out its delay.
TrackEntry* AnimationState::getCurrent(int track) const {
    return track >= 0 && size_t(track) < tracks_.size() ? tracks_[size_t(track)].get() : nullptr;
}

// Puts the entry on the track and queues End for the old one before Start for the new. It delivers
// nothing itself; callers do that once the tracks are consistent.
void AnimationState::makeCurrent(int track, std::unique_ptr<TrackEntry> entry) {
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    std::unique_ptr<TrackEntry> old = std::move(tracks_[size_t(track)]);
    if (old) {
        notify(*old, EventType::End);
        // Drops the old entry's queue. When update promotes a queued entry it has already moved it
        // out of next_, and the rest of the queue hangs off the promoted entry, so it survives.
        retire(std::move(old->next_));
        // A fade has at most two sides: if the old entry was itself fading in, the one beneath it
        // is dropped at once.
        retire(std::move(old->mixingFrom_));
        float mix = data_.getMix(&old->animation(), &entry->animation());
        if (mix > 0) {
            entry->mixingFrom_ = std::move(old);
            entry->mixDuration_ = mix;
        } else {
            retire(std::move(old));
        }
    }
    TrackEntry& current = *entry;
    tracks_[size_t(track)] = std::move(entry);
    notify(current, EventType::Start);
}

// Steps the tracks first and delivers at the very end, so no listener can change the tracks while
// the loop holds pointers into them.
void AnimationState::update(float dt) {
    float delta = dt * timeScale;
    if (!std::isfinite(delta)) return;  // a broken clock must not poison every entry's time
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TrackEntry* current = tracks_[i].get();
        if (!current) continue;
        float step = delta;
        if (current->delay > 0) {
            // Waiting uses the size of the step, so the delay also runs down in backward play. The
            // entry's own time scale does not affect it.
            current->delay -= std::fabs(step);
            if (current->delay > 0) continue;
            // The part of the step beyond the delay still counts: delay 0.3 and step 0.5 leave 0.2
            // for this entry, with the sign of the original step.
            step = std::copysign(-current->delay, step);
            current->delay = 0;
        }
        advance(*current, step * current->timeScale);

        if (TrackEntry* from = current->mixingFrom_.get()) {
            // Dropped only after a pose has been applied at full weight of the new entry.
            if (current->mixTime_ >= current->mixDuration_) {
                retire(std::move(current->mixingFrom_));
            } else {
                // The outgoing entry moves on without going through advance, so it raises no Event
                // or Complete while it fades.
                from->lastTime_ = from->time;
                from->time += step * from->timeScale;
                current->mixTime_ += std::fabs(step);
            }
        }

        TrackEntry* next = current->next_.get();
        // next->delay is measured on the current entry's time. Backward or zero steps never hand
        // over, and a track hands over at most once per update.
        if (next && step * current->timeScale > 0 && current->time >= next->delay) {
            // The overshoot goes to the new entry so no time is lost: with delay 1.5 and current
            // time 1.6 it starts 0.1 in, times its own time scale.
            float leftover = current->time - next->delay;
            next->delay = 0;
            makeCurrent(int(i), std::move(current->next_));
            // Ownership has moved to the track, but the object has not, so next is still valid.
            advance(*next, leftover * next->timeScale);
        }
    }
    deliver();
}

// Moves one entry and queues its events before its Complete.
void AnimationState::advance(TrackEntry& entry, float delta) {
    float before = entry.time;
    entry.lastTime_ = before;
    entry.time = before + delta;
    // Returns before fromStart_ is cleared, so a zero step does not use up the first step, which
    // also takes a key at exactly the start time.
    if (entry.time == before) return;
    bool first = entry.fromStart_;
    entry.fromStart_ = false;

    const Animation& animation = entry.animation();
    events_.clear();
    animation.collectEvents(before, entry.time, entry.loop, first, events_);
    for (const Event* event : events_)
        notify(entry, EventType::Event, event);

    float d = animation.duration();
    if (delta < 0) return;
    if (d <= 0) {
        // An animation without length completes once, on its first step, if that step is forward.
        if (first) notify(entry, EventType::Complete, nullptr, 1);
    } else if (entry.loop) {
        float passes = std::floor(entry.time / d);
        // One step over several passes gives a single Complete: with duration 2, going from 1.5 to
        // 6.1 reports 3.
        if (passes >= 1 && passes > std::floor(before / d)) {
            // The cap keeps the float within the range of int before the cast.
            notify(entry, EventType::Complete, nullptr, int(std::min(passes, 2e9f)));
        }
    } else if (before < d && entry.time >= d) {
        notify(entry, EventType::Complete, nullptr, 1);
    }
}

// Null is accepted and does nothing. The loop follows the queue and the recursion follows the
// fades.
void AnimationState::retire(std::unique_ptr<TrackEntry> entry) {
    // A queue or a fade chain hangs off an entry; unhook it so the entries are kept side by side.
    while (entry) {
        std::unique_ptr<TrackEntry> next = std::move(entry->next_);
        std::unique_ptr<TrackEntry> from = std::move(entry->mixingFrom_);
        retired_.push_back(std::move(entry));
        retire(std::move(from));
        entry = std::move(next);
    }
}

// Stores a plain pointer, so the entry must sit on a track or in retired_ until delivery is over.
void AnimationState::notify(TrackEntry& entry, EventType type, const Event* event, int loopCount) {
    queue_.push_back({&entry, type, event, loopCount});
}

void AnimationState::deliver() {
    // A call made by a listener delivers what is pending too, in order, so its own Start is heard before it
    // returns; only the outermost delivery frees the entries that left their tracks.
    bool outermost = !delivering_;
    delivering_ = true;
    while (delivered_ < queue_.size()) {
        // Copied out and counted before any listener runs: a listener may grow the queue and move
        // its storage, and a nested delivery carries on from delivered_ without repeating this
        // one.
        Notification n = queue_[delivered_++];
        // Copies, so a listener may replace itself while it runs.
        if (AnimationListener own = n.entry->listener) own(*n.entry, n.type, n.event, n.loopCount);
        if (AnimationListener shared = listener_) shared(*n.entry, n.type, n.event, n.loopCount);
    }
    if (!outermost) return;
    queue_.clear();
    delivered_ = 0;
    retired_.clear();
    delivering_ = false;
}

void AnimationState::apply(Skeleton& skeleton) const {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        const TrackEntry* current = tracks_[i].get();
        if (!current || current->delay > 0) continue;
        MixBlend base = i == 0 ? MixBlend::Setup : MixBlend::Replace;
        const Animation& to = current->animation();
        float toTime = to.localTime(current->time, current->loop);
        const TrackEntry* from = current->mixingFrom_.get();
        // The duration test also protects the division below. Without a fade, the timelines get
        // the entry's alpha as it is.
        if (!from || current->mixDuration_ <= 0) {
            for (const auto& t : to.timelines())
                t->apply(skeleton, toTime, current->alpha, base);
            continue;
        }
        // A property both sides key fades from the old pose to the new; one only the old side keys fades back
        // to the base, and one only the new side keys fades in from it.
        float mix = std::min(1.0f, current->mixTime_ / current->mixDuration_);
        const Animation& out = from->animation();
        float fromTime = out.localTime(from->time, from->loop);
        for (const auto& t : out.timelines()) {
            // With mixTime 0.1 of 0.4, mix is 0.25: a property just the old side keys gets weight
            // 0.75, while a shared one is written in full here and then blended over by the new
            // side at 0.25.
            float weight = to.hasProperty(t->propertyId()) ? 1 : 1 - mix;
            t->apply(skeleton, fromTime, weight * from->alpha, base);
        }
        for (const auto& t : to.timelines()) {
            // Replace starts from the old pose just written; using the base of track 0 would start
            // from the setup pose instead.
            MixBlend blend = out.hasProperty(t->propertyId()) ? MixBlend::Replace : base;
            t->apply(skeleton, toTime, mix * current->alpha, blend);
        }
    }
}

}  // namespace skel
