#pragma once
// Font files found through fontconfig, so no path is written into the game: a face is asked
// for by its fontconfig name ("Comfortaa:bold") or by a character it must have.
#include <filesystem>
#include <optional>
#include <string>

namespace kl {

struct FontFile {
    std::filesystem::path path;
    int index = 0;  // the face within a collection file
    std::string family;
};

// The file of the face named `pattern`. Empty when fontconfig has no face of that family:
// its nearest match of another family is not what was asked for.
std::optional<FontFile> FindFontFile(const std::string& pattern);
// A face that has a glyph for `c`, bold when there is one; empty when no installed font has it.
std::optional<FontFile> FindFontFileFor(char32_t c);

}  // namespace kl
