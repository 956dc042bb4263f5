/*
 * Asks fontconfig for a font file by name or by character. FindFontFile lets Match pick the
 * nearest face and refuses it unless it has the family asked for; FindFontFileFor walks a sorted
 * list until a face has the character. Both finish in FileOf, which copies the strings out, so a
 * result outlives the fontconfig objects.
 */
#include "engine/ui/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace kl {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

std::string Lower(std::string s) {
    // Taking unsigned char matters: tolower is undefined for the negative values that non-ASCII
    // bytes can have as plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::optional<std::string> StringOf(FcPattern* pattern, const char* object, int n = 0) {
    // The string belongs to the pattern, so it is copied and never freed here.
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || value == nullptr) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value));
}

PatternPtr Match(FcPattern* wanted) {
    if (FcInit() == FcFalse) return nullptr;
    // FcFontMatch expects both substitutions to have been made, the configuration's first and then
    // the defaults.
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    return PatternPtr(FcFontMatch(nullptr, wanted, &result));
}

std::optional<FontFile> FileOf(FcPattern* match) {
    auto file = StringOf(match, FC_FILE);
    if (!file) return std::nullopt;
    FontFile found{*file, 0, StringOf(match, FC_FAMILY).value_or("")};
    // The index stays 0 when the pattern has none.
    FcPatternGetInteger(match, FC_INDEX, 0, &found.index);
    return found;
}

bool HasFamily(FcPattern* match, const std::string& family) {
    // A face can carry several family names, such as translated ones; the first missing index ends
    // the search.
    for (int n = 0;; ++n) {
        auto name = StringOf(match, FC_FAMILY, n);
        if (!name) return false;
        if (Lower(*name) == Lower(family)) return true;
    }
}

}  // namespace

std::optional<FontFile> FindFontFile(const std::string& pattern) {
    PatternPtr wanted(FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str())));
    if (!wanted) return std::nullopt;
    // Read before Match, whose substitutions add other families to `wanted` in place. A pattern
    // without a family accepts whatever face matches.
    auto family = StringOf(wanted.get(), FC_FAMILY);
    PatternPtr match = Match(wanted.get());
    if (!match || (family && !HasFamily(match.get(), *family))) return std::nullopt;
    return FileOf(match.get());
}

std::optional<FontFile> FindFontFileFor(char32_t c) {
    if (FcInit() == FcFalse) return std::nullopt;
    PatternPtr wanted(FcPatternCreate());
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, FC_WEIGHT_BOLD);
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    // Every installed face, nearest to a bold sans first; the first that has the character.
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(nullptr, wanted.get(), FcFalse, nullptr, &result);
    if (sorted == nullptr) return std::nullopt;
    std::optional<FontFile> found;
    for (int i = 0; i < sorted->nfont && !found; ++i) {
        FcCharSet* has = nullptr;
        // The character set belongs to the font's pattern, so it is not destroyed here.
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &has) == FcResultMatch &&
            FcCharSetHasChar(has, static_cast<FcChar32>(c)) == FcTrue)
            found = FileOf(sorted->fonts[i]);
    }
    FcFontSetDestroy(sorted);
    return found;
}

}  // namespace kl
