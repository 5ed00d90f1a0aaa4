// BackgroundWork: one count of work in flight, guarded for every thread.
#include "platform/engine/base/BackgroundWork.h"

#include <condition_variable>
#include <mutex>

namespace eng::BackgroundWork {
namespace {

struct State {
    std::mutex mutex;
    std::condition_variable idle;
    int inFlight = 0;
};

// Never destroyed: a worker may still report while the process ends.
State& state() {
    static State* s = new State();
    return *s;
}

}  // namespace

void started() {
    std::lock_guard lock(state().mutex);
    ++state().inFlight;
}

void finished() {
    std::lock_guard lock(state().mutex);
    if (state().inFlight > 0 && --state().inFlight == 0) state().idle.notify_all();
}

void waitUntilIdle() {
    std::unique_lock lock(state().mutex);
    state().idle.wait(lock, [] { return state().inFlight == 0; });
}

}  // namespace eng::BackgroundWork
