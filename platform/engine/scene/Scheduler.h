// The scheduler: per-frame updates and timed callbacks, all run on the main thread from Director::mainLoop.
//
// Order within one update: functions queued from other threads, then per-frame updates by priority (lower
// first, ties in order of scheduling; the action manager runs first of all), then timers in the order they
// were first scheduled. A timer accumulates the frame steps and, when the accumulated time reaches its delay
// (first firing) or interval, fires once with that accumulated time as its dt and starts counting again; a
// long frame therefore gives one call with a long dt, not a burst. Anything scheduled while an update runs
// (or from a touch handler) first runs in the next update, so a one-shot never fires inside the call that
// scheduled it. Scheduling a (target, key) that is already scheduled replaces its callback and timing in
// place. Unscheduling is safe at any time, including from the callback being run; unscheduling what is not
// scheduled does nothing.
//
// Each pass walks a snapshot that shares ownership of the entries, so a callback may schedule, unschedule,
// pause or even run another update without the pass reading a freed entry. A target that is a Ref (every
// node) is passed as `holder` and held for the length of its callback: a callback that removes its own node
// from the tree finishes on a live object.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Ref;

class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned kRepeatForever = UINT_MAX;
    static constexpr int kPrioritySystem = INT_MIN;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // A timer: fires after `delay`, then every `interval` (0 = every update), `repeat` more times
    // (kRepeatForever for no end). Negative or non-finite times are taken as 0 and logged.
    void schedule(const Callback& fn, void* target, float interval, unsigned repeat, float delay, bool paused,
                  const std::string& key, Ref* holder = nullptr);
    void schedule(const Callback& fn, void* target, float interval, bool paused, const std::string& key) {
        schedule(fn, target, interval, kRepeatForever, 0, paused, key);
    }
    void scheduleOnce(const Callback& fn, void* target, float delay, const std::string& key) {
        schedule(fn, target, 0, 0, delay, false, key);
    }
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One per-frame update per target; scheduling it again changes its priority and callback.
    void scheduleUpdate(const Callback& fn, void* target, int priority, bool paused, Ref* holder = nullptr);
    void unscheduleUpdate(void* target);
    bool isUpdateScheduled(const void* target) const;

    void unscheduleAllForTarget(void* target);
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;

    // Runs `fn` on the main thread at the start of the next update; callable from any thread.
    void performFunctionInMainThread(std::function<void()> fn);

    void update(float dt);
    uint64_t updateCount() const { return updateCount_; }

private:
    struct Timer;
    struct Update;
    struct TargetState {
        bool paused = false;
        size_t entries = 0;  // live timers and updates, so the record can be dropped when none is left
    };
    using TimerKey = std::pair<const void*, std::string>;
    struct TimerKeyHash {
        size_t operator()(const TimerKey& k) const;
    };

    TargetState& targetState(void* target, bool paused);
    void dropEntry(const void* target);
    void runMainThreadFunctions();
    void runUpdates(float dt);
    void runTimers(float dt);
    void compact();

    std::vector<std::shared_ptr<Timer>> timers_;
    std::unordered_map<TimerKey, Timer*, TimerKeyHash> timerIndex_;
    std::vector<std::shared_ptr<Update>> updates_;  // sorted by priority, stable
    std::unordered_map<const void*, Update*> updateIndex_;
    std::unordered_map<const void*, TargetState> targets_;
    bool updating_ = false;
    bool needsCompaction_ = false;
    uint64_t updateCount_ = 0;
    uint64_t sequence_ = 0;

    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadFunctions_;
};

}  // namespace eng
