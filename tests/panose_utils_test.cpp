// Verification of PANOSE numbers and their Windows pitch-and-family bytes.
#include "maihq7.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Digits = std::array<BYTE, 10>;

TEST(PanoseUtils, PitchAndFamily) {
    const struct {
        Digits number;
        WORD expected;
    } cases[] = {
        {{2, 11, 6, 4, 2, 2, 2, 2, 2, 4}, 0x22},  // sans serif: swiss
        {{2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, 0x12},   // cove serif: roman
        {{2, 7, 3, 9, 2, 2, 5, 2, 4, 4}, 0x31},   // monospaced: modern, fixed
        {{2, 0, 6, 4, 2, 2, 2, 2, 2, 4}, 0x22},   // serif style any counts as swiss
        {{2, 1, 6, 4, 2, 2, 2, 2, 2, 4}, 0x22},
        {{2, 10, 6, 4, 2, 2, 2, 2, 2, 4}, 0x12},
        {{2, 15, 6, 4, 2, 2, 2, 2, 2, 4}, 0x22},
        {{5, 5, 1, 2, 1, 8, 4, 8, 7, 8}, 0x52},   // pictorial: decorative
        {{5, 5, 1, 3, 1, 8, 4, 8, 7, 8}, 0x51},
        {{3, 2, 7, 2, 4, 4, 5, 8, 5, 4}, 0x42},   // script
        {{3, 2, 7, 3, 4, 4, 5, 8, 5, 4}, 0x41},
        {{3, 2, 7, 9, 4, 4, 5, 8, 5, 4}, 0x41},
        {{4, 2, 7, 9, 4, 4, 5, 8, 5, 4}, 0x51},   // decorative
        {{4, 2, 7, 3, 4, 4, 5, 8, 5, 4}, 0x52},
        {{6, 0, 0, 0, 3, 0, 0, 0, 0, 0}, 0x01},   // symbol: pitch only
        {{6, 0, 0, 3, 2, 0, 0, 0, 0, 0}, 0x02},
        {{7, 2, 6, 9, 5, 4, 5, 2, 3, 4}, 0},      // kinds outside 2..6 give nothing
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0},
        {{2, 200, 200, 9, 200, 200, 200, 200, 200, 200}, 0x31},  // digits are not validated
    };
    for (const auto &c : cases)
        EXPECT_EQ(wMAIWindowsPnFFromPANOSE(MAI_PANOSE_FORMAT, c.number.data()), c.expected)
            << int(c.number[0]) << " " << int(c.number[1]) << " " << int(c.number[3]);
}

TEST(PanoseUtils, PitchAndFamilyNeedsFormatTwoAndANumber) {
    const Digits number = {2, 2, 6, 3, 5, 4, 5, 2, 3, 4};
    for (BYTE format : {0, 1, 3, 255}) EXPECT_EQ(wMAIWindowsPnFFromPANOSE(format, number.data()), 0) << int(format);
    EXPECT_EQ(wMAIWindowsPnFFromPANOSE(MAI_PANOSE_FORMAT, nullptr), 0);
}

TEST(PanoseUtils, Verification) {
    const struct {
        Digits number;
        BOOL valid;
    } cases[] = {
        {{2, 0, 0, 0, 0, 0, 1, 1, 1, 1}, FALSE},  // nine digits any or no fit
        {{2, 0, 0, 0, 0, 0, 5, 5, 5, 5}, TRUE},   // five
        {{2, 0, 0, 0, 1, 1, 1, 5, 5, 5}, FALSE},  // six
        {{2, 2, 6, 3, 5, 4, 5, 2, 3, 4}, TRUE},
        {{2, 2, 6, 3, 5, 4, 5, 2, 3, 31}, TRUE},
        {{2, 2, 6, 3, 5, 4, 5, 2, 3, 32}, FALSE},  // a digit of 32 or more
        {{2, 32, 0, 0, 0, 0, 0, 0, 0, 0}, FALSE},
        {{1, 2, 6, 3, 5, 4, 5, 2, 3, 4}, FALSE},   // family kind no fit
        {{128, 2, 6, 3, 5, 4, 5, 2, 3, 4}, FALSE},
        {{127, 2, 6, 3, 5, 4, 5, 2, 3, 4}, TRUE},
        {{0, 2, 6, 3, 5, 4, 5, 2, 3, 4}, FALSE},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, FALSE},   // the number of a font not found
    };
    for (const auto &c : cases) {
        EXPECT_EQ(bMAIVerifyPANOSENumber(c.number.data()), c.valid)
            << int(c.number[0]) << " " << int(c.number[1]) << " " << int(c.number[9]);
    }
    EXPECT_FALSE(bMAIVerifyPANOSENumber(nullptr));
}

}  // namespace
