/*
 * Reads a two-letter country out of a locale name and checks such codes, by plain ASCII tests that
 * do not depend on the C locale in force.
 */
#include "sdk/backend/LocaleCountry.h"

#include <cstdlib>

namespace kl {

namespace {
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string CountryFromLocale(std::string_view localeName) {
    std::size_t underscore = localeName.find('_');
    if (underscore == std::string_view::npos) return {};
    std::string_view territory = localeName.substr(underscore + 1);
    // Without a codeset or modifier find_first_of gives npos, and substr keeps the whole rest:
    // "US.UTF-8" and "US" both give "US", "DE@euro" gives "DE".
    territory = territory.substr(0, territory.find_first_of(".@"));
    if (territory.size() != 2 || !IsAsciiLetter(territory[0]) || !IsAsciiLetter(territory[1])) {
        return {};
    }
    return {ToUpper(territory[0]), ToUpper(territory[1])};
}

std::string SystemLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing counts as unset, so the next one is tried.
        if (value != nullptr && *value != '\0') return value;
    }
    return {};
}

bool IsCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' &&
           code[1] <= 'Z';
}

}  // namespace kl
