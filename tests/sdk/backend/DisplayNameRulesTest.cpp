/*
 * Runs a table of names through DisplayNameProblem, which returns nothing for an accepted name and
 * a reason for a refused one. The table covers length limits, spaces at the ends, punctuation,
 * invisible characters and malformed UTF-8, and a separate test shows that length is counted in
 * characters.
 */
#include "sdk/backend/DisplayNameRules.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kl {
namespace {

struct NameCase {
    const char* name;
    bool accepted;
};

// Test names stay plain ASCII: other bytes print as \xNN.
void PrintTo(const NameCase& c, std::ostream* out) {
    static const char digits[] = "0123456789abcdef";
    *out << '"';
    for (const char* p = c.name; *p != '\0'; ++p) {
        // Plain char may be signed, and a byte such as 0xc3 would then be negative, which would
        // spoil both the range check and the digit index.
        auto byte = static_cast<unsigned char>(*p);
        // Bytes outside printable ASCII become two hex digits, so the two bytes of "ë" print as
        // \xc3\xab.
        if (byte >= 0x20 && byte < 0x7f) {
            *out << *p;
        } else {
            *out << "\\x" << digits[byte >> 4] << digits[byte & 0xf];
        }
    }
    *out << '"';
}

class DisplayNameRulesTest : public testing::TestWithParam<NameCase> {};

TEST_P(DisplayNameRulesTest, AcceptsOrGivesAOneLineReason) {
    auto problem = DisplayNameProblem(GetParam().name);
    EXPECT_EQ(!problem.has_value(), GetParam().accepted) << GetParam().name;
    // A reason exists only for refused names, so the one-line check is skipped for accepted ones.
    if (problem) {
        EXPECT_EQ(problem->find('\n'), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, DisplayNameRulesTest,
    testing::Values(NameCase{"Player4711", true}, NameCase{"abc", true},
                    NameCase{"ab", false}, NameCase{"", false},
                    NameCase{"abcdefghijklmnopqrstuvwxy", true},   // 25
                    NameCase{"abcdefghijklmnopqrstuvwxyz", false}, // 26
                    NameCase{"Jo Ann-Lee_2.0", true}, NameCase{" Joe", false},
                    NameCase{"Joe ", false}, NameCase{"Jo;e", false}, NameCase{"Jo'e", false},
                    NameCase{"Jo<b>", false}, NameCase{"Jo\te", false},
                    NameCase{"Zoë", true},                      // 3 characters, 4 bytes
                    NameCase{"\xe3\x81\x95\xe3\x81\x8f\xe3\x82\x89", true},  // three kana
                    NameCase{"ab\xe2\x80\xae", false},          // right-to-left override
                    NameCase{"ab\xe2\x80\x8b", false},          // zero-width space
                    NameCase{"ab\xc2\xa0", false},              // no-break space
                    NameCase{"\xe3\x85\xa4\xe3\x85\xa4\xe3\x85\xa4", false},  // Hangul fillers
                    NameCase{"ab\xe3\x80\x80", false},          // ideographic space
                    NameCase{"\xf3\xa0\x81\x81\xf3\xa0\x81\x82\xf3\xa0\x81\x83", false},  // tags
                    NameCase{"ab\xef\xb8\x8f", false},          // variation selector
                    NameCase{"abc\xff", false},                 // not UTF-8
                    NameCase{"ab\xc3", false},                  // cut short
                    NameCase{"ab\xc0\xaf", false},              // overlong
                    NameCase{"ab\xed\xa0\x80", false}));        // surrogate

// 25 letters of two bytes each make 50 bytes and still pass, while a 26th letter is refused. A
// limit on bytes would already refuse the first string.
TEST(DisplayNameRules, CountsCharactersNotBytes) {
    std::string twentyFive;
    for (int i = 0; i < 25; ++i) twentyFive += "\xc3\xa9";  // é
    EXPECT_FALSE(DisplayNameProblem(twentyFive).has_value());
    EXPECT_TRUE(DisplayNameProblem(twentyFive + "\xc3\xa9").has_value());
}

}  // namespace
}  // namespace kl
