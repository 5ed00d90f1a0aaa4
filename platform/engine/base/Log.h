// The device log: a level, a tag and a message, written to stderr and kept in a memory sink that tests read.
//
// Game code logs through `logFunction(level, tag, function, message)`, which writes "function: message", the
// line format every diagnostic of the game uses. The memory sink is bounded, so a long run cannot grow it
// without end. A message stays one printable line whatever names it carries: control bytes and malformed
// UTF-8 are written as \xNN escapes (well-formed UTF-8 is kept).
#pragma once

#include <cstdarg>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Verbose, Debug, Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string message;
};

void logWrite(LogLevel level, std::string_view tag, std::string_view message);
void logFormat(LogLevel level, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
void logFormatV(LogLevel level, const char* tag, const char* format, va_list args);
// "function: message" at the given level.
void logFunction(LogLevel level, std::string_view tag, std::string_view function, std::string_view message);

// The engine's own diagnostics (missing files, bad arguments) use this tag.
inline constexpr const char* kEngineTag = "engine";

// What the memory sink holds, oldest first; safe from any thread.
std::vector<LogLine> logLines();
void clearLogLines();
// The error-level lines since the last call, oldest first. clearLogLines leaves them, so a test run sees
// every error however often a test clears the lines it reads. Bounded like the sink.
std::vector<LogLine> takeErrorLines();
// True when some kept line has the tag (empty = any) and contains `text`.
bool logContains(std::string_view text, std::string_view tag = {});
// Stderr output can be switched off for quiet test runs; the memory sink always records.
void setLogToStderr(bool enabled);

}  // namespace eng
