// The log's writers, the bounded memory sink and the queries tests make of it.
#include "platform/engine/base/Log.h"

#include <cstdint>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>

#include "platform/engine/base/ResetRegistry.h"

namespace eng {
namespace {

// Funnels messages through logWrite, which escapes them, prints them to stderr when that is
// enabled and stores them in one process-wide sink guarded by a mutex. The formatting entry points
// only build the text and pass it on. The sink keeps a rolling window of recent lines, which can
// be copied or searched, and a separate list of errors that is emptied when taken. Clearing the
// lines, directly or through the reset hook, leaves the errors in place.
constexpr size_t kMaxKeptLines = 20000;

struct Sink {
    std::mutex mutex;
    std::deque<LogLine> lines;
    std::vector<LogLine> errors;
    bool toStderr = true;
};

Sink& sink() {
    // Built on first use, so code that logs during static initialisation finds a ready sink.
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

// The length of the well-formed UTF-8 sequence that starts `text`, or 0 when it does not start one.
size_t utf8SequenceLength(std::string_view text) {
    auto byte = [&](size_t i) { return uint8_t(text[i]); };
    uint8_t lead = byte(0);
    // Leads 0x80 to 0xC1 are continuation bytes or overlong two-byte forms, and those above 0xF4
    // lie past U+10FFFF, so they give 0.
    size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    if (length == 0 || text.size() < length) return 0;
    // The second byte's range excludes overlong forms, surrogates and code points past U+10FFFF.
    uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
    uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
    // For example, ED A0 80 would encode a surrogate: lead ED caps the second byte at 9F, so A0 is
    // refused.
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    return length;
}

// Names in messages come from files, and files can hold anything: control bytes and broken UTF-8 are
// written as \xNN so that each message stays one readable line and cannot drive the terminal.
std::string printable(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    for (size_t i = 0; i < message.size();) {
        uint8_t c = uint8_t(message[i]);
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
            ++i;
        } else if (size_t length = c >= 0x80 ? utf8SequenceLength(message.substr(i)) : 0) {
            out.append(message.substr(i, length));
            i += length;
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += {'\\', 'x', kHex[c >> 4], kHex[c & 15]};
            // Only the one bad byte is consumed, so E2 41 becomes \xe2 followed by a normal "A".
            ++i;
        }
    }
    return out;
}

bool needsEscapes(std::string_view message) {
    // Well-formed UTF-8 also answers true here; printable then copies it through unchanged. Only
    // plain ASCII skips the extra copy.
    for (char c : message)
        if (uint8_t(c) < 0x20 || uint8_t(c) >= 0x7F) return true;
    return false;
}

}  // namespace

void logWrite(LogLevel level, std::string_view tag, std::string_view raw) {
    std::string escaped;
    if (needsEscapes(raw)) escaped = printable(raw);
    // Empty can only mean that no escaping was needed, since printable writes at least one
    // character for each input byte or sequence.
    std::string_view message = escaped.empty() ? raw : std::string_view(escaped);
    Sink& s = sink();
    std::lock_guard lock(s.mutex);
    if (s.toStderr) {
        std::fprintf(stderr, "%c/%.*s: %.*s\n", levelLetter(level), int(tag.size()), tag.data(),
                     int(message.size()), message.data());
    }
    if (s.lines.size() == kMaxKeptLines) s.lines.pop_front();
    s.lines.push_back({level, std::string(tag), std::string(message)});
    // Once full, this list keeps the earliest errors and ignores later ones, whereas lines drops
    // its oldest.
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
    // The first vsnprintf uses up its argument list, so it works on a copy and args stays fresh
    // for a second pass.
    va_copy(copy, args);
    int n = std::vsnprintf(stackBuffer, sizeof stackBuffer, format, copy);
    va_end(copy);
    if (n < 0) return;
    // n leaves out the terminating zero: 511 characters fit the buffer, 512 do not and are
    // formatted again at full size.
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
        // The search sees the stored, escaped message, so a newline is found as \x0a and not as
        // the raw byte.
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
