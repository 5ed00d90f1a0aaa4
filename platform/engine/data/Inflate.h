// Inflating deflate-compressed data, as particle files (gzip) and tile maps (zlib or gzip) embed it.
//
// The stream's own header tells gzip from zlib. The output is capped, so a damaged or hostile stream cannot
// expand into gigabytes: past the cap, or on any stream error or a stream cut short, the answer is nullopt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

inline constexpr size_t kMaxInflatedBytes = size_t(64) << 20;

// True when the bytes open with the gzip signature.
bool isGzip(const uint8_t* data, size_t size);
std::optional<std::vector<uint8_t>> inflateData(const uint8_t* data, size_t size,
                                                size_t maxOutput = kMaxInflatedBytes);

}  // namespace eng
