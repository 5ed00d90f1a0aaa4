// The one clock every time reading of the game comes from.
//
// In real time it follows the system clock. In virtual time (headless runs and tests) it stands still until
// the host advances it, so that frame steps, millisecond readings and random seeds all agree and runs repeat
// exactly.
#pragma once

#include <cstdint>

namespace eng {

class Clock {
public:
    // Wall-clock milliseconds since the epoch.
    static int64_t milliseconds();
    // Wall-clock seconds since the epoch, for seeding random generators.
    static int64_t seconds();

    // Switches to virtual time starting at `startMs`; a host or a test calls this before anything reads the
    // clock.
    static void useVirtualTime(int64_t startMs = kDefaultVirtualStartMs);
    static void useRealTime();
    static bool isVirtual();
    // Moves virtual time forward; ignored in real time and for negative or non-finite steps.
    static void advance(double seconds);
    static void advanceMilliseconds(int64_t ms);

    static constexpr int64_t kDefaultVirtualStartMs = 1'767'225'600'000;  // a fixed, ordinary date
};

}  // namespace eng
