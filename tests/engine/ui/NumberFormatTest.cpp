// The number pictures the screens use: times as "#0.00", counters and ranks as "0".
#include "engine/ui/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kl {
namespace {

// Feeds values and pictures to FormatNumber and compares the text that comes back. A table run
// through one parameterized test covers doubles, and two plain tests cover floats, whole numbers,
// NaN and infinity.
struct Case {
    double value;
    const char* picture;
    const char* shown;
};

class FormatDouble : public testing::TestWithParam<Case> {};

TEST_P(FormatDouble, ShowsTheDigitsThePictureAsksFor) {
    EXPECT_EQ(FormatNumber(GetParam().value, GetParam().picture), GetParam().shown)
        << GetParam().value << " as " << GetParam().picture;
}

// Halves round away from zero: 12.5 gives 13 and -12.5 gives -13. Rounding works on the decimal
// digits, so 2.675 gives 2.68 although its binary value lies just below. A result of zero drops
// its sign, as -0.001 shows, and a # place stays empty where a 0 place is filled: 2 as "0.0#" is
// 2.0.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDouble,
    testing::Values(Case{0, "#0.00", "0.00"}, Case{12.34, "#0.00", "12.34"}, Case{7.5, "#0.00", "7.50"},
                    Case{0.5, "#0.00", "0.50"}, Case{999, "#0.00", "999.00"}, Case{0.125, "#0.00", "0.13"},
                    Case{2.675, "#0.00", "2.68"}, Case{9.995, "#0.00", "10.00"}, Case{99.999, "#0.00", "100.00"},
                    Case{1234567.891, "#0.00", "1234567.89"}, Case{-3.14159, "#0.00", "-3.14"},
                    Case{-0.001, "#0.00", "0.00"}, Case{12.5, "0", "13"}, Case{-12.5, "0", "-13"}, Case{3, "0", "3"},
                    Case{0.5, "#.00", ".50"}, Case{7, "000", "007"}, Case{2.5, "0.0#", "2.5"},
                    Case{2.567, "0.0#", "2.57"}, Case{2, "0.0#", "2.0"}, Case{12.34, "#0.00 s", "12.34 s"},
                    Case{3, "x0", "x3"}));

// Widening the float to double before taking its digits would give 1.00 for the first case.
TEST(FormatNumber, AFloatRoundsOnItsOwnShortestDigits) {
    // 1.005f is 1.00499999523... in binary, but it prints, and is shown, as 1.005.
    EXPECT_EQ(FormatNumber(1.005f, "#0.00"), "1.01");
    EXPECT_EQ(FormatNumber(0.1f, "#0.00"), "0.10");
    EXPECT_EQ(FormatNumber(10.0f, "#0.00"), "10.00");
    float time = 0;
    // Sixty additions gather a rounding error, but far less than the 0.005 that would change the
    // second decimal.
    for (int frame = 0; frame < 60; ++frame) time += 1.0f / 60.0f;
    EXPECT_EQ(FormatNumber(time, "#0.00"), "1.00");
}

TEST(FormatNumber, WholeNumbersAndValuesThatAreNotNumbers) {
    EXPECT_EQ(FormatNumber(40, "0"), "40");
    EXPECT_EQ(FormatNumber(-7, "#0.00"), "-7.00");
    // These values have no digits to place, so the picture is passed over and a word is returned.
    EXPECT_EQ(FormatNumber(std::numeric_limits<double>::quiet_NaN(), "#0.00"), "NaN");
    EXPECT_EQ(FormatNumber(-std::numeric_limits<float>::infinity(), "#0.00"), "-Infinity");
}

}  // namespace
}  // namespace kl
