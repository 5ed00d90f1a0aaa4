// Helpers shared by the unscrambler's tests: a clean environment, and the key stream computed the slow,
// literal way to hold the codec's fast one against.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "framework/HXScrambleSettings.h"

namespace mivel::test {

inline void clearScrambleEnvironment() {
    for (const char* name :
         {"MIVEL_SCRAMBLE_SETTINGS", "MIVEL_SCRAMBLE_KEY", "MIVEL_SCRAMBLE_MARKER", "MIVEL_SCRAMBLE_START",
          "MIVEL_SCRAMBLE_TABLE_MODULUS", "MIVEL_SCRAMBLE_INDEX_BASE", "MIVEL_SCRAMBLE_INDEX_STEP",
          "MIVEL_SCRAMBLE_RESULT_MODULUS"})
        ::unsetenv(name);
}

// One division per step, exactly as the stream is defined.
inline std::vector<uint8_t> literalKeyStream(const HXScrambleSettings& s, size_t count) {
    uint8_t table[256];
    int64_t sum = s.start;
    for (size_t p = 0; p < 256; ++p) {
        sum += static_cast<int8_t>(s.key[p % s.key.size()]);
        table[p] = static_cast<uint8_t>(sum % s.tableModulus);
    }
    std::vector<uint8_t> stream(count);
    for (size_t i = 0; i < count; ++i) {
        size_t k = i % (size_t(s.indexBase) + i % size_t(s.indexStep));
        stream[i] = static_cast<uint8_t>((i + table[k]) % size_t(s.resultModulus));
    }
    return stream;
}

inline std::vector<uint8_t> patternBytes(size_t count, uint32_t seed = 1) {
    std::vector<uint8_t> bytes(count);
    for (uint8_t& b : bytes) {
        seed = seed * 1103515245u + 12345u;
        b = uint8_t(seed >> 16);
    }
    return bytes;
}

}  // namespace mivel::test
