#pragma once
// The faces a label draws with: its display face first, then fallbacks, each glyph drawn
// by the first face that has it (SDL_ttf has no fallback of its own). A player's name may be
// in any script; the fallbacks cover Latin, Greek, Cyrillic, Arabic, Hebrew and CJK, and a
// character none of them has brings in whatever installed face fontconfig finds for it.
// Only when no installed font has a character is it drawn as the first face's missing mark.
#include "engine/ui/FontFiles.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace kl {

class FontSet {
public:
    // The game's round display face for every label.
    static constexpr const char* kDisplayFace = "Comfortaa:bold";
    // After the label's own face, in this order: DejaVu Sans for Latin, Greek, Cyrillic,
    // Arabic and Hebrew; Droid Sans Fallback for Chinese and Japanese; NanumSquareRound, as
    // round as the display face, for Korean (Debian's Droid Sans Fallback has no Hangul).
    static const std::vector<std::string>& Fallbacks();

    // The faces fontconfig finds for `faces`, in order; one it does not have is logged and
    // left out.
    explicit FontSet(const std::vector<std::string>& faces);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // `face` followed by the fallbacks, shared by every label that asks while one holds it.
    static std::shared_ptr<FontSet> For(const std::string& face);

    std::size_t FaceCount() const { return faces_.size(); }
    // The family name of a face, as fontconfig reports it.
    const std::string& Family(std::size_t face) const { return faces_.at(face).family; }
    // The first face that has a glyph for `c` (0 when none has).
    std::size_t FaceFor(char32_t c);
    bool Provides(std::size_t face, char32_t c);
    // The face at `pixelSize`, opened on first use; null when there is no such face or the
    // file cannot be opened.
    TTF_Font* Font(std::size_t face, int pixelSize);

private:
    void AddFace(FontFile file);

    std::vector<FontFile> faces_;
    std::map<std::pair<std::size_t, int>, TTF_Font*> open_;
    std::unordered_map<char32_t, std::size_t> faceOf_;
    bool ttf_ = false;
};

}  // namespace kl
