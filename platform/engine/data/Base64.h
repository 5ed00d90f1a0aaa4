// Base64 text to bytes, as property lists, particle files and tile maps embed binary data.
//
// Whitespace anywhere is ignored (files wrap long data) and the '=' padding may be present or not; any other
// character outside the standard alphabet, or a digit after padding, rejects the whole text.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

}  // namespace eng
