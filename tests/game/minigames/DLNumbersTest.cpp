// Zero-padded numbers, digit splitting, digit counts, and the point test without a node.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "kit/TQSprite.h"
#include "minigames/common/PUtil.h"
#include "minigames/common/_DL.h"

namespace {

// A width keeps the lowest digits, pads with zeros and drops the sign, so -45 at width 3 gives
// "045". A width of -1 keeps the number as it is, sign included. INT_MIN is -2147483648, hence
// "48".
TEST(DLNumbers, NumbersFitTheirWidth) {
    struct Case {
        int value, width;
        const char* expected;
    };
    for (Case c :
         {Case{1234, 2, "34"}, Case{7, 3, "007"}, Case{0, 3, "000"}, Case{42, -1, "42"}, Case{-42, -1, "-42"},
          Case{-45, 3, "045"}, Case{123, 3, "123"}, Case{5, 0, ""}, Case{INT_MIN, 2, "48"}}) {
        SCOPED_TRACE(std::to_string(c.value) + " width " + std::to_string(c.width));
        EXPECT_EQ(_DL::num_to_string(c.value, c.width), c.expected);
    }
}

// Asking for more digits than there are adds zeros at the high end, -1 asks for as many as the
// number has, and 0 gives an empty list.
TEST(DLNumbers, DigitsComeLeastSignificantFirst) {
    struct Case {
        int value, wanted;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {7, 2, {7, 0}},    {45, 2, {5, 4}}, {123, 5, {3, 2, 1, 0, 0}}, {12345, 2, {2, 1}},
        {-45, -1, {5, 4}}, {0, -1, {0}},    {0, 3, {0, 0, 0}},         {908, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " wanted " + std::to_string(c.wanted));
        EXPECT_EQ(_DL::split_number(c.value, c.wanted), c.expected);
    }
    // The positive counterpart of INT_MIN does not fit an int, so negating it first would not
    // work; its ten digits must still come out.
    EXPECT_EQ(_DL::split_number(INT_MIN, -1).size(), 10u);
}

// Zero counts as having no digits, and a minus sign is not counted.
TEST(PUtil, TextDigitCountsAndAMissingNode) {
    EXPECT_EQ(PUtil::itoString(-305), "-305");
    EXPECT_FALSE(PUtil::isNodeContainsPoint<TQSprite>(nullptr, {0, 0}));
    struct Case {
        int n, digits;
    };
    for (Case c :
         {Case{0, 0}, Case{7, 1}, Case{100, 3}, Case{-100, 3}, Case{INT_MAX, 10}, Case{INT_MIN, 10}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(PUtil::getIntLeng(c.n), c.digits);
    }
}

}  // namespace
