// tq::logDebug: formatting the message and handing it to the engine's log.
#include "kit/TQLog.h"

#include <vector>

namespace tq {

void logDebug(const char* function, const char* format, ...) {
    va_list args, copy;
    va_start(args, format);
    // Measuring uses up the list it is given, so it works on a copy.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(message.data(), message.size() + 1, format, args);
    va_end(args);
    eng::logFunction(eng::LogLevel::Debug, kLogTag, function, message);
}

}  // namespace tq
