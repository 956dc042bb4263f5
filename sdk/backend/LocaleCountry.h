#pragma once
// The player's country as the local backend records it at sign-in: a setting, or else the
// territory of the system locale ("en_US.UTF-8" gives "US").
#include <string>
#include <string_view>

namespace kl {

// The territory of a POSIX locale name (language[_territory][.codeset][@modifier]) in
// upper case; empty when the name has none ("C", "POSIX", "fr").
std::string CountryFromLocale(std::string_view localeName);

// The locale the user runs under: LC_ALL, else LC_MESSAGES, else LANG; empty when unset.
std::string SystemLocaleName();

// Two ASCII letters, upper case.
bool IsCountryCode(std::string_view code);

}  // namespace kl
