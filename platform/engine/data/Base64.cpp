// The Base64 decoder: the digit table and the padding and whitespace rules.
#include "platform/engine/data/Base64.h"

namespace eng {
namespace {

// Maps a digit to its 6-bit value, so 'A' is 0, 'a' is 26 and '0' is 52; -1 makes the decoder
// reject the text.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text) {
    std::vector<uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    bool padding = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        if (c == '=') {
            padding = true;
            continue;
        }
        int d = base64Digit(c);
        if (d < 0 || padding) return std::nullopt;
        bits = bits << 6 | uint32_t(d);
        if (++count == 4) {
            // Four digits fill 24 bits, cut from the top byte down: "TWFu" gives 19, 22, 5 and 46,
            // packed as 0x4D616E, the bytes of "Man".
            out.push_back(uint8_t(bits >> 16));
            out.push_back(uint8_t(bits >> 8));
            out.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // A single leftover digit carries 6 bits, too few for a byte.
    if (count == 1) return std::nullopt;
    // Two digits hold 12 bits and the low 4 are dropped: "TQ" packs to 1232, and 1232 >> 4 is 77,
    // 'M'.
    if (count == 2) out.push_back(uint8_t(bits >> 4));
    if (count == 3) {
        out.push_back(uint8_t(bits >> 10));
        out.push_back(uint8_t(bits >> 2));
    }
    return out;
}

}  // namespace eng
