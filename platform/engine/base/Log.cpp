// The log's writers, the bounded memory sink and the queries tests make of it.
#include "platform/engine/base/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/engine/base/ResetRegistry.h"

namespace eng {
namespace {

constexpr size_t kMaxKeptLines = 20000;

struct Sink {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::vector<LogLine> errors;
    bool toStderr = true;
};

Sink& sink() {
    static Sink s;
    return s;
}

char levelLetter(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose:
            return 'V';
        case LogLevel::Debug:
            return 'D';
        case LogLevel::Info:
            return 'I';
        case LogLevel::Warn:
            return 'W';
        case LogLevel::Error:
            return 'E';
    }
    return '?';
}

}  // namespace

void logWrite(LogLevel level, std::string_view tag, std::string_view message) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        std::fprintf(stderr, "%c/%.*s: %.*s\n", levelLetter(level), int(tag.size()), tag.data(),
                     int(message.size()), message.data());
    }
    if (s.lines.size() == kMaxKeptLines) s.lines.pop_front();
    s.lines.push_back({level, std::string(tag), std::string(message)});
    if (level == LogLevel::Error && s.errors.size() < kMaxKeptLines) s.errors.push_back(s.lines.back());
}

std::vector<LogLine> takeErrorLines() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    return std::exchange(s.errors, {});
}

void logFormatV(LogLevel level, const char* tag, const char* format, va_list args) {
    char stackBuffer[512];
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    if (n < 0) return;
    if (size_t(n) < sizeof stackBuffer) {
        logWrite(level, tag, std::string_view(stackBuffer, size_t(n)));
        return;
    }
    std::string text(size_t(n) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.resize(size_t(n));
    logWrite(level, tag, text);
}

void logFormat(LogLevel level, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logFormatV(level, tag, format, args);
    va_end(args);
}

void logFunction(LogLevel level, std::string_view tag, std::string_view function, std::string_view message) {
    std::string line;
    line.reserve(function.size() + 2 + message.size());
    line.append(function).append(": ").append(message);
    logWrite(level, tag, line);
}

std::vector<LogLine> logLines() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    return {s.lines.begin(), s.lines.end()};
}

namespace {
const ResetHook kResetLog("log lines", ResetStage::Engine, clearLogLines);
}  // namespace

void clearLogLines() {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.lines.clear();
}

bool logContains(std::string_view text, std::string_view tag) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    for (const LogLine& line : s.lines) {
        if ((tag.empty() || line.tag == tag) && line.message.find(text) != std::string::npos) return true;
    }
    return false;
}

void setLogToStderr(bool enabled) {
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

}  // namespace eng
