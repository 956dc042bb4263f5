// Decoding text from outside: every malformed sequence shows one replacement character and
// nothing after it is lost.
#include "engine/ui/Utf8.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// The bytes become a std::string from a plain literal, so a case cannot hold a zero byte: the text
// would end there.
struct Case {
    const char* what;
    std::string bytes;
    std::u32string characters;
};

class Utf8Decode : public testing::TestWithParam<Case> {};

TEST_P(Utf8Decode, GivesTheCharactersWithReplacements) {
    EXPECT_EQ(utf8::Decode(GetParam().bytes), GetParam().characters) << GetParam().what;
}

constexpr char32_t R = utf8::kReplacement;

// How many R a case expects is the rule itself. Bytes that could still have become a character
// share one replacement, and a byte that can neither continue nor start one gets its own. E5 90
// before z gives one R, because a third byte could have completed it. ED A0 80 gives three,
// because A0 may not follow ED and neither A0 nor 80 can start a character.
INSTANTIATE_TEST_SUITE_P(Cases, Utf8Decode,
                         testing::Values(Case{"ascii", "Kit", U"Kit"},
                                         Case{"two, three and four bytes", "\xC3\xA9\xE5\x90\x8D\xF0\x9F\x98\x80",
                                              U"\u00E9\u540D\U0001F600"},
                                         Case{"a lone continuation byte", "a\x80z", {U'a', R, U'z'}},
                                         Case{"a lead byte cut short by ascii", "a\xE5\x90z", {U'a', R, U'z'}},
                                         Case{"a lead byte at the end", "ab\xC3", {U'a', U'b', R}},
                                         Case{"an overlong slash", "\xC0\xAF", {R, R}},
                                         Case{"an overlong three-byte form", "\xE0\x80\xAF", {R, R, R}},
                                         Case{"a surrogate", "\xED\xA0\x80", {R, R, R}},
                                         Case{"past U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
                                         Case{"bytes that never occur", "\xFE\xFF", {R, R}},
                                         Case{"a bad byte between good characters", "\xD0\x96\xFF\xD0\x96",
                                              {U'\u0416', R, U'\u0416'}}));

TEST(Utf8, EncodingRoundTripsAndReplacesWhatCannotBeWritten) {
    std::u32string text = U"K\u00E9\u540D\U0001F600";
    EXPECT_EQ(utf8::Decode(utf8::Encode(text)), text);
    EXPECT_EQ(utf8::Encode(std::u32string{char32_t{0xD800}, char32_t{0x110000}}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace kl
