// Scheduler: per-target entries, timers and updates, pausing, the main-thread queue and the frame's run.
#include "platform/engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Ref.h"

namespace eng {

// Keeps timers and per-frame updates in shared-ownership lists, with raw-pointer indexes for
// lookup and one record per target holding its pause flag and live entry count. Scheduling adds to
// all three; unscheduling marks the entry dead, takes it out of its index and lowers the count,
// but leaves it in its list. An update runs the queued functions, then the per-frame updates, then
// the timers, and only afterwards erases dead entries. Only the function queue is guarded by a
// mutex, so everything else belongs to the main thread.
struct Scheduler::Timer {
    Callback fn;
    void* target;
    Ref* holder;  // the target when it is reference counted; held while the callback runs
    std::string key;
    double interval;
    double delay;
    uint64_t remaining;  // firings left, the next one included; kForever never runs out
    double elapsed = 0;
    bool delayPending;
    bool dead = false;
    uint64_t armedAt;  // the update during which it was scheduled; it waits for a later one
};

struct Scheduler::Update {
    Callback fn;
    void* target;
    Ref* holder;
    int priority;
    uint64_t sequence;
    bool dead = false;
    uint64_t armedAt;
};

namespace {

float sanitizedTime(float t, const char* what) {
    if (std::isfinite(t) && t >= 0) return t;
    logFormat(LogLevel::Warn, kEngineTag, "Scheduler: %s %f taken as 0", what, double(t));
    return 0;
}

constexpr uint64_t kForever = UINT64_MAX;
// Counts the first firing as well: repeat 0 gives 1 and repeat 3 gives 4. Widening before the
// addition keeps large counts from wrapping.
uint64_t firingsFor(unsigned repeat) {
    return repeat == Scheduler::kRepeatForever ? kForever : uint64_t(repeat) + 1;
}

constexpr double kTimeEpsilon = 1e-6;  // float frame steps must still add up to round intervals

}  // namespace

size_t Scheduler::TimerKeyHash::operator()(const TimerKey& k) const {
    return std::hash<const void*>()(k.first) * 31 ^ std::hash<std::string>()(k.second);
}

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

// The paused argument counts only when the target has no record yet. A target that is already
// known keeps its state, so scheduling with paused false does not wake a paused target.
Scheduler::TargetState& Scheduler::targetState(void* target, bool paused) {
    auto [it, inserted] = targets_.try_emplace(target);
    if (inserted) it->second.paused = paused;
    return it->second;
}

// A paused target keeps its record even with no entries left, so whatever is scheduled for it
// later starts paused too.
void Scheduler::dropEntry(const void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end() && --it->second.entries == 0 && !it->second.paused) targets_.erase(it);
}

void Scheduler::schedule(const Callback& fn, void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key, Ref* holder) {
    if (!fn) return;
    interval = sanitizedTime(interval, "interval");
    delay = sanitizedTime(delay, "delay");
    // Zero means no waiting: updateCount_ is raised before any pass runs, so it is at least 1
    // there and never equals 0.
    uint64_t armedAt = updating_ ? updateCount_ : 0;
    auto found = timerIndex_.find({target, key});
    if (found != timerIndex_.end()) {
        // The timer is rewritten in place, so it keeps its position in the firing order and the
        // entry count stays right. The paused argument is not used on this path.
        Timer& t = *found->second;
        t.fn = fn;
        t.holder = holder;
        t.interval = interval;
        t.delay = delay;
        t.remaining = firingsFor(repeat);
        t.elapsed = 0;
        t.delayPending = delay > 0;
        t.armedAt = armedAt;
        return;
    }
    targetState(target, paused).entries++;
    timers_.push_back(std::make_shared<Timer>(
        Timer{fn, target, holder, key, interval, delay, firingsFor(repeat), 0, delay > 0, false, armedAt}));
    timerIndex_[{target, key}] = timers_.back().get();
}

void Scheduler::unschedule(const std::string& key, void* target) {
    auto found = timerIndex_.find({target, key});
    if (found == timerIndex_.end()) return;
    found->second->dead = true;
    found->second->fn = nullptr;  // frees captured state now, even if the timer is the one running
    timerIndex_.erase(found);
    needsCompaction_ = true;
    dropEntry(target);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return timerIndex_.count({target, key}) != 0;
}

void Scheduler::scheduleUpdate(const Callback& fn, void* target, int priority, bool paused, Ref* holder) {
    if (!fn) return;
    auto found = updateIndex_.find(target);
    if (found != updateIndex_.end()) {
        // With the same priority the entry keeps its place and its armedAt, so a replaced callback
        // can still run in the current pass. Another priority needs a new entry, because the list
        // must stay sorted.
        if (found->second->priority == priority) {
            found->second->fn = fn;
            found->second->holder = holder;
            return;
        }
        unscheduleUpdate(target);
    }
    targetState(target, paused).entries++;
    auto entry = std::make_shared<Update>(
        Update{fn, target, holder, priority, sequence_++, false, updating_ ? updateCount_ : 0});
    updateIndex_[target] = entry.get();
    // upper_bound goes past equal priorities, which keeps ties in scheduling order: adding 0 to
    // -1, 0, 0, 5 inserts it just before the 5.
    auto pos = std::upper_bound(updates_.begin(), updates_.end(), priority,
                                [](int p, const std::shared_ptr<Update>& u) { return p < u->priority; });
    updates_.insert(pos, std::move(entry));
}

void Scheduler::unscheduleUpdate(void* target) {
    auto found = updateIndex_.find(target);
    if (found == updateIndex_.end()) return;
    found->second->dead = true;
    found->second->fn = nullptr;
    updateIndex_.erase(found);
    needsCompaction_ = true;
    dropEntry(target);
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return updateIndex_.count(target) != 0;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    unscheduleUpdate(target);
    std::vector<std::string> keys;
    for (const auto& timer : timers_) {
        if (!timer->dead && timer->target == target) keys.push_back(timer->key);
    }
    for (const std::string& key : keys)
        unschedule(key, target);
    // Erasing the record also forgets a pause, which dropEntry alone would have kept.
    targets_.erase(target);
}

void Scheduler::unscheduleAll() {
    // The targets are copied first because each call below erases from targets_, which would
    // invalidate an iterator over it. Every live entry has a record there, so none is missed.
    std::vector<void*> targets;
    for (const auto& [target, state] : targets_)
        targets.push_back(const_cast<void*>(target));
    for (void* target : targets)
        unscheduleAllForTarget(target);
}

void Scheduler::pauseTarget(void* target) {
    // Creates the record if there is none, so a target can be paused before anything is scheduled
    // for it.
    targets_[target].paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
    if (it->second.entries == 0) targets_.erase(it);
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    std::lock_guard lock(mainThreadMutex_);
    mainThreadFunctions_.push_back(std::move(fn));
}

void Scheduler::runMainThreadFunctions() {
    std::vector<std::function<void()>> pending;
    {
        std::lock_guard lock(mainThreadMutex_);
        // Swapping under the lock and running outside it lets a function queue another one without
        // deadlock; that one waits for the next update.
        pending.swap(mainThreadFunctions_);
    }
    for (auto& fn : pending)
        fn();
}

void Scheduler::runUpdates(float dt) {
    // Entries added while iterating are inserted by priority and would shift indices; the snapshot also keeps
    // every entry alive should a callback run a nested update that compacts the list.
    std::vector<std::shared_ptr<Update>> snapshot(updates_);
    for (const std::shared_ptr<Update>& u : snapshot) {
        // The checks are made as each entry is reached, so an update unscheduled or paused by an
        // earlier callback in the same pass is skipped.
        if (u->dead || u->armedAt == updateCount_ || isTargetPaused(u->target)) continue;
        RefPtr<Ref> hold(u->holder);  // a live entry's holder is alive: a dying node unschedules itself
        Callback fn = u->fn;          // the callback may unschedule itself and drop the stored copy
        fn(dt);
    }
}

void Scheduler::runTimers(float dt) {
    // Timers added during this pass wait for the next update anyway, so the snapshot leaves them out.
    std::vector<std::shared_ptr<Timer>> snapshot(timers_);
    for (const std::shared_ptr<Timer>& t : snapshot) {
        // A paused timer is skipped before its time is added, so it resumes with the elapsed time
        // it had.
        if (t->dead || t->armedAt == updateCount_ || isTargetPaused(t->target)) continue;
        t->elapsed += dt;
        // With a delay of 0 the first firing waits for one interval. With delay 2 and interval 0.5
        // the firings are due at 2, 2.5 and 3.
        double due = t->delayPending ? t->delay : t->interval;
        if (t->elapsed + kTimeEpsilon < due) continue;
        float firedDt = float(t->elapsed);
        // Time beyond the due point is not carried over: with interval 1 and steps of 0.4 the
        // timer fires at 1.2 and then counts from 0 again.
        t->elapsed = 0;
        t->delayPending = false;
        if (t->remaining != kForever) --t->remaining;
        RefPtr<Ref> hold(t->holder);
        Callback fn = t->fn;
        // The last firing removes the timer before the callback runs, so the callback can schedule
        // the same key again. Removing it afterwards would delete that new timer.
        if (t->remaining == 0) unschedule(t->key, t->target);
        fn(firedDt);
    }
}

void Scheduler::compact() {
    if (!needsCompaction_) return;
    needsCompaction_ = false;
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return t->dead; });
    std::erase_if(updates_, [](const std::shared_ptr<Update>& u) { return u->dead; });
}

void Scheduler::update(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // Raised before the queued functions run, so entries they schedule carry this number and wait
    // for the next update.
    ++updateCount_;
    updating_ = true;
    runMainThreadFunctions();
    runUpdates(dt);
    runTimers(dt);
    updating_ = false;
    compact();
}

}  // namespace eng
