// Log lines of the skeleton runtime.
#include "platform/skeleton/Diagnostics.h"

#include "platform/engine/base/Log.h"

namespace skel {

void reportError(std::string* error, std::string_view message) {
    eng::logWrite(eng::LogLevel::Warn, kLogTag, message);
    if (error) *error = std::string(message);
}

void reportSkipped(std::string_view message) {
    eng::logWrite(eng::LogLevel::Info, kLogTag, message);
}

}  // namespace skel
