// Clock: the switch between system and virtual time, and advancing the virtual one.
#include "platform/engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "platform/engine/base/ResetRegistry.h"

namespace eng {
namespace {

// Virtual time is kept in nanoseconds so that 1/60 s steps do not drift against millisecond readings.
std::atomic<bool> gVirtual{false};
std::atomic<int64_t> gVirtualNanos{0};
const ResetHook kResetClock("clock", ResetStage::Engine, [] { Clock::useRealTime(); });

}  // namespace

int64_t Clock::milliseconds() {
    if (gVirtual.load(std::memory_order_acquire))
        return gVirtualNanos.load(std::memory_order_acquire) / 1'000'000;
    using namespace std::chrono;
    return duration_cast<std::chrono::milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::seconds() {
    return milliseconds() / 1000;
}

void Clock::useVirtualTime(int64_t startMs) {
    // The counter is stored before the flag, so a thread that sees virtual time switched on also
    // sees its start value.
    gVirtualNanos.store(startMs * 1'000'000, std::memory_order_release);
    gVirtual.store(true, std::memory_order_release);
}

void Clock::useRealTime() {
    gVirtual.store(false, std::memory_order_release);
}

bool Clock::isVirtual() {
    return gVirtual.load(std::memory_order_acquire);
}

void Clock::advance(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return;
    // A 1/60 s step rounds to 16,666,667 ns, so sixty steps add 1,000,000,020 ns and read as 1000
    // ms.
    gVirtualNanos.fetch_add(int64_t(std::llround(seconds * 1e9)), std::memory_order_acq_rel);
}

void Clock::advanceMilliseconds(int64_t ms) {
    if (ms > 0) gVirtualNanos.fetch_add(ms * 1'000'000, std::memory_order_acq_rel);
}

}  // namespace eng
