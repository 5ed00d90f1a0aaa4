// The text form of the user-defaults file, with a checksum so that a damaged file is never half believed.
//
//     mivel-defaults 1
//     i PetTag 3
//     f shipX 43480000
//     s name Little%20Boat
//     end 5c1d0e8a73f2b4c6
//
// One value per line: a type letter (b, i, f, d, s), the key and the value, with bytes below '!', '%' and DEL
// written as %XX. Floats and doubles are written as the hex digits of their bits, so they come back exactly
// whatever the locale. The last line carries the 64-bit FNV-1a hash of every byte before it; a file without
// it (cut short) or with a wrong one is rejected whole.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace eng {

using DefaultsValue = std::variant<bool, int, float, double, std::string>;
using DefaultsMap = std::map<std::string, DefaultsValue, std::less<>>;

std::string encodeDefaults(const DefaultsMap& values);
// Nullopt when the text is not a whole, intact file.
std::optional<DefaultsMap> decodeDefaults(std::string_view text);

}  // namespace eng
