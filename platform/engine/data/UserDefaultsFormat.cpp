// Encoding and decoding of the user-defaults text file.
#include "platform/engine/data/UserDefaultsFormat.h"

#include <bit>
#include <cerrno>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// Converts the defaults map to checksummed text and back. encodeDefaults writes the header and one
// line per value, then hashes all of that into the closing line. decodeDefaults goes the other
// way: it proves the hash before it looks at a single value, then splits each line at its spaces
// and hands the parts to unescape and parseValue. Escaping holds the two together, since it keeps
// spaces and newlines out of keys and strings.
constexpr std::string_view kHeader = "mivel-defaults 1\n";
// Indexed by the variant's index, so reordering the alternatives would mislabel values.
// formatValue and parseValue must change along with it.
constexpr char kTypeLetters[] = {'b', 'i', 'f', 'd', 's'};  // in the order of DefaultsValue's alternatives

uint64_t fnv1a(std::string_view bytes) {
    uint64_t h = 0xcbf29ce484222325ull;
    // Unsigned, so that a byte above 0x7F is not sign-extended into the upper bits of the hash.
    // The multiplication wraps modulo 2^64.
    for (unsigned char c : bytes)
        h = (h ^ c) * 0x100000001b3ull;
    return h;
}

void appendEscaped(std::string& out, std::string_view s) {
    static const char kHex[] = "0123456789ABCDEF";
    // Unsigned here too: as negative chars, UTF-8 bytes would pass the <= ' ' test. They are
    // copied as they are, while "a b%" becomes "a%20b%25".
    for (unsigned char c : s) {
        if (c <= ' ' || c == '%' || c == 0x7F) {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += char(c);
        }
    }
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') {
            out += s[i];
            continue;
        }
        // Two characters must follow the percent sign: "%4" is refused, while "%41" gives 4 * 16 +
        // 1 = 65, the letter A.
        if (i + 2 >= s.size()) return std::nullopt;
        int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += char(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string formatValue(const DefaultsValue& v) {
    char buffer[64];
    switch (v.index()) {
        case 0:
            return std::get<bool>(v) ? "1" : "0";
        case 1:
            std::snprintf(buffer, sizeof buffer, "%d", std::get<int>(v));
            return buffer;
        case 2:
            // Zero-padded to the exact width parseHex demands: 1.0f is written as 3f800000.
            std::snprintf(buffer, sizeof buffer, "%08" PRIx32, std::bit_cast<uint32_t>(std::get<float>(v)));
            return buffer;
        case 3:
            std::snprintf(buffer, sizeof buffer, "%016" PRIx64, std::bit_cast<uint64_t>(std::get<double>(v)));
            return buffer;
        default: {
            std::string out;
            appendEscaped(out, std::get<std::string>(v));
            return out;
        }
    }
}

// Exactly `digits` lower- or upper-case hex digits.
std::optional<uint64_t> parseHex(std::string_view s, size_t digits) {
    if (s.size() != digits) return std::nullopt;
    uint64_t v = 0;
    for (char c : s) {
        int d = hexDigit(c);
        if (d < 0) return std::nullopt;
        v = v << 4 | uint64_t(d);
    }
    return v;
}

std::optional<DefaultsValue> parseValue(char type, std::string_view text) {
    switch (type) {
        case 'b':
            if (text == "0" || text == "1") return DefaultsValue(text == "1");
            return std::nullopt;
        case 'i': {
            std::string s(text);  // strtol wants a terminated string
            char* end = nullptr;
            // strtol sets errno on overflow but does not clear it on success, so an old error
            // would reject a good number.
            errno = 0;
            long v = std::strtol(s.c_str(), &end, 10);
            // `*end` catches trailing text such as "12x". Where long is 64 bits the range test
            // catches values too big for int; where it is 32 bits, errno does.
            if (s.empty() || s[0] == ' ' || *end || errno || v < INT_MIN || v > INT_MAX) return std::nullopt;
            return DefaultsValue(int(v));
        }
        case 'f':
            if (auto bits = parseHex(text, 8)) return DefaultsValue(std::bit_cast<float>(uint32_t(*bits)));
            return std::nullopt;
        case 'd':
            if (auto bits = parseHex(text, 16)) return DefaultsValue(std::bit_cast<double>(*bits));
            return std::nullopt;
        case 's':
            if (auto str = unescape(text)) return DefaultsValue(std::move(*str));
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

std::string encodeDefaults(const DefaultsMap& values) {
    std::string out(kHeader);
    // The map iterates in key order, so equal maps give identical text.
    for (const auto& [key, value] : values) {
        out += kTypeLetters[value.index()];
        out += ' ';
        appendEscaped(out, key);
        out += ' ';
        out += formatValue(value);
        out += '\n';
    }
    char end[32];
    // The hash is computed before this line is appended, so it covers everything up to it. The
    // line takes 21 characters plus the terminator.
    std::snprintf(end, sizeof end, "end %016" PRIx64 "\n", fnv1a(out));
    return out + end;
}

std::optional<DefaultsMap> decodeDefaults(std::string_view text) {
    if (!text.starts_with(kHeader) || !text.ends_with('\n')) return std::nullopt;
    // Starts before the final newline to find the one ahead of the last line. If there is none,
    // npos + 1 wraps to 0 and the whole text is taken as the trailer, which then fails to match.
    size_t endLine = text.rfind('\n', text.size() - 2) + 1;
    std::string_view body = text.substr(0, endLine);
    std::string_view trailer = text.substr(endLine, text.size() - 1 - endLine);
    char expected[32];
    std::snprintf(expected, sizeof expected, "end %016" PRIx64, fnv1a(body));
    if (trailer != expected) return std::nullopt;

    DefaultsMap values;
    // The trailer matched, so the body still holds the whole header and ends with a newline; each
    // find below therefore succeeds.
    body.remove_prefix(kHeader.size());
    while (!body.empty()) {
        size_t eol = body.find('\n');
        std::string_view line = body.substr(0, eol);
        body.remove_prefix(eol + 1);
        // The search starts after the type letter and its space. In "i A 5" it finds index 3, so
        // the key is "A" and the value "5".
        size_t space = line.find(' ', 2);
        if (line.size() < 2 || line[1] != ' ' || space == std::string_view::npos) return std::nullopt;
        auto key = unescape(line.substr(2, space - 2));
        auto value = parseValue(line[0], line.substr(space + 1));
        // One bad line rejects the whole file, even though the hash matched.
        if (!key || !value) return std::nullopt;
        values.insert_or_assign(std::move(*key), std::move(*value));
    }
    return values;
}

}  // namespace eng
