// The kit's diagnostic lines: debug level, tag "TQUtils", "function: message".
#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/engine/base/Log.h"

namespace tq {

inline constexpr const char* kLogTag = "TQUtils";

void logDebug(const char* function, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace tq

// Logs from the calling function, under its own name.
#define TQ_LOG(...) ::tq::logDebug(__func__, __VA_ARGS__)
