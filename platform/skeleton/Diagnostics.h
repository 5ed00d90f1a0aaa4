// How the skeleton readers report bad input: one log line under the runtime's tag, and the same text handed
// back to the caller, who usually logs it again in its own words.
#pragma once

#include <string>
#include <string_view>

namespace skel {

inline constexpr const char* kLogTag = "skeleton";

// Logs `message` as a warning and stores it in `error` when given.
void reportError(std::string* error, std::string_view message);
// Logs a tolerated oddity that the reader skipped.
void reportSkipped(std::string_view message);

}  // namespace skel
