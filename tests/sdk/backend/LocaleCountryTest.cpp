/*
 * Checks how a country code is derived from a locale name, which environment variable supplies
 * that name, and what counts as a country code.
 */
#include "sdk/backend/LocaleCountry.h"

#include <gtest/gtest.h>

#include <ostream>

namespace kl {
namespace {

struct LocaleCase {
    const char* locale;
    const char* country;
};

// GoogleTest finds this function by the argument's type and uses it to print the parameter, so a
// failing case shows its locale.
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << '"' << c.locale << '"'; }

class CountryFromLocaleTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(CountryFromLocaleTest, TakesTheTerritory) {
    EXPECT_EQ(CountryFromLocale(GetParam().locale), GetParam().country);
}

// Encoding and modifier are cut off in either order of appearance, and lower case is raised:
// "pt_br" gives "BR". A name without a two-letter territory gives "", which covers the digits of
// "es_419" and the bare underscore of "en_".
INSTANTIATE_TEST_SUITE_P(Names, CountryFromLocaleTest,
                         testing::Values(LocaleCase{"en_US", "US"}, LocaleCase{"en_US.UTF-8", "US"},
                                         LocaleCase{"de_DE@euro", "DE"},
                                         LocaleCase{"sr_RS.UTF-8@latin", "RS"},
                                         LocaleCase{"pt_br", "BR"}, LocaleCase{"C", ""},
                                         LocaleCase{"C.UTF-8", ""}, LocaleCase{"POSIX", ""},
                                         LocaleCase{"fr", ""}, LocaleCase{"", ""},
                                         LocaleCase{"es_419", ""}, LocaleCase{"en_", ""}));

TEST(SystemLocaleName, PrefersLcAllThenLcMessagesThenLang) {
    // Set but empty counts as not set, so the search goes on to LANG.
    setenv("LC_ALL", "", 1);
    setenv("LC_MESSAGES", "", 1);
    setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(SystemLocaleName(), "ja_JP.UTF-8");
    setenv("LC_MESSAGES", "fi_FI", 1);
    EXPECT_EQ(SystemLocaleName(), "fi_FI");
    setenv("LC_ALL", "en_GB", 1);
    EXPECT_EQ(SystemLocaleName(), "en_GB");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    unsetenv("LANG");
    EXPECT_EQ(SystemLocaleName(), "");
}

TEST(IsCountryCode, AcceptsTwoUpperCaseLettersOnly) {
    EXPECT_TRUE(IsCountryCode("JP"));
    EXPECT_FALSE(IsCountryCode("jp"));
    EXPECT_FALSE(IsCountryCode("J"));
    EXPECT_FALSE(IsCountryCode("JPN"));
    EXPECT_FALSE(IsCountryCode("1A"));
}

}  // namespace
}  // namespace kl
