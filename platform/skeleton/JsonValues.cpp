// Conversions shared by the skeleton JSON reader.
#include "platform/skeleton/JsonValues.h"

#include <cctype>
#include <cmath>

namespace skel {

// Turns loosely typed JSON values and text into checked ones; input that does not fit yields the
// caller's fallback or a false result.
float readFloat(const eng::JsonValue& map, std::string_view key, float fallback) {
    const eng::JsonValue* v = map.find(key);
    if (!v || !v->isNumber()) return fallback;
    float f = v->asFloat();
    return std::isfinite(f) ? f : fallback;
}

// Two digits make one channel, and out is written only on success. For example "ff8000" gives 1,
// about 0.502 and 0, with alpha left at 1.
bool parseColor(std::string_view hex, eng::Color4F& out) {
    if (hex.size() != 8 && hex.size() != 6) return false;
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            // tolower is undefined for a negative char, hence the unsigned cast.
            char c = char(std::tolower(static_cast<unsigned char>(hex[j])));
            int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (digit < 0) return false;
            value = value * 16 + digit;
        }
        channels[i / 2] = float(value) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

bool readFloats(const eng::JsonValue& array, float scale, std::vector<float>& out) {
    if (!array.isArray()) return false;
    out.clear();
    out.reserve(array.size());
    for (const auto& v : array) {
        if (!v->isNumber()) return false;
        float f = v->asFloat() * scale;
        // Tested after scaling, because a finite number can overflow when multiplied. On failure
        // out keeps the elements read so far.
        if (!std::isfinite(f)) return false;
        out.push_back(f);
    }
    return true;
}

bool sameText(std::string_view a, std::string_view b) {
    // Equal lengths keep b[i] in range below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

}  // namespace skel
