// Typed values of the skeleton JSON: finite numbers, colours, number arrays, names compared without case.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/base/Math.h"
#include "platform/engine/data/Json.h"

namespace skel {

// The member as a float; `fallback` when absent, not a number or not finite (so no infinity reaches the
// pose).
float readFloat(const eng::JsonValue& map, std::string_view key, float fallback);
// "rrggbbaa" or "rrggbb"; false when the text is not hexadecimal of that length.
bool parseColor(std::string_view hex, eng::Color4F& out);
// Every element of an array as a finite number times `scale`; false when it is not such an array.
bool readFloats(const eng::JsonValue& array, float scale, std::vector<float>& out);
bool sameText(std::string_view a, std::string_view b);

}  // namespace skel
