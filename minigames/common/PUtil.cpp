/*
 * Turns integers into decimal text and counts their digits.
 */
#include "minigames/common/PUtil.h"

#include <cstdint>

std::string PUtil::itoString(int n) {
    return std::to_string(n);
}

int PUtil::getIntLeng(int n) {
    int digits = 0;
    // Widened to 64 bits before negating, since the smallest int has no positive counterpart.
    for (int64_t v = n < 0 ? -int64_t(n) : int64_t(n); v > 0; v /= 10)
        ++digits;
    return digits;
}
