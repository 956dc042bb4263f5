/*
 * Chooses a face for each character and opens faces on demand, remembering both results. FaceFor
 * asks Provides about each face in turn, which opens it through Font at a small size, and may
 * bring in a further face for the character. Faces are only ever appended, so the indexes held in
 * `faceOf_` and `open_` keep their meaning.
 */
#include "engine/ui/FontSet.h"

#include "engine/log/Log.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace kl {

namespace {

// The size a face is opened at only to ask which glyphs it has.
constexpr int kProbeSize = 16;

}  // namespace

const std::vector<std::string>& FontSet::Fallbacks() {
    static const std::vector<std::string> fallbacks{"DejaVu Sans:bold", "Droid Sans Fallback",
                                                         "NanumSquareRound:bold"};
    return fallbacks;
}

FontSet::FontSet(const std::vector<std::string>& faces) {
    // SDL_ttf counts its starts, so this set's own start and quit leave anyone else's alone.
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        log::Error("fonts: SDL_ttf cannot start ({}); labels draw nothing", TTF_GetError());
        return;
    }
    for (const std::string& pattern : faces) {
        auto file = FindFontFile(pattern);
        if (!file) {
            log::Warn("fonts: no installed face \"{}\"; labels go on without it", pattern);
            continue;
        }
        AddFace(std::move(*file));
    }
}

FontSet::~FontSet() {
    // Fonts must be closed before TTF_Quit; null entries stand for faces that failed to open.
    for (auto& [key, font] : open_)
        if (font != nullptr) TTF_CloseFont(font);
    if (ttf_) TTF_Quit();
}

std::shared_ptr<FontSet> FontSet::For(const std::string& face) {
    // Weak references let a set go with its last holder; the next request for that face builds a
    // new one.
    static std::map<std::string, std::weak_ptr<FontSet>> shared;
    if (auto held = shared[face].lock()) return held;
    std::vector<std::string> faces{face};
    for (const std::string& fallback : Fallbacks())
        if (fallback != face) faces.push_back(fallback);
    auto made = std::make_shared<FontSet>(faces);
    shared[face] = made;
    return made;
}

void FontSet::AddFace(FontFile file) {
    // Two names can lead to the same file; the index tells apart the faces of a collection.
    bool known = std::any_of(faces_.begin(), faces_.end(),
                             [&](const FontFile& f) { return f.path == file.path && f.index == file.index; });
    if (!known) faces_.push_back(std::move(file));
}

bool FontSet::Provides(std::size_t face, char32_t c) {
    TTF_Font* font = Font(face, kProbeSize);
    return font != nullptr && TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
}

std::size_t FontSet::FaceFor(char32_t c) {
    if (auto known = faceOf_.find(c); known != faceOf_.end()) return known->second;
    std::size_t chosen = 0;
    bool found = false;
    for (std::size_t face = 0; face < faces_.size() && !found; ++face)
        if (Provides(face, c)) chosen = face, found = true;
    // An ASCII character that no face has goes straight to face 0, without a search of the
    // installed fonts.
    if (!found && c > 0x7F) {
        if (auto file = FindFontFileFor(c)) {
            std::size_t before = faces_.size();
            AddFace(std::move(*file));
            // If the list did not grow, the face found was already asked above, so 0 stands.
            if (faces_.size() > before && Provides(before, c)) chosen = before;
        }
    }
    // Misses are stored too, so the search runs once per character.
    faceOf_[c] = chosen;
    return chosen;
}

TTF_Font* FontSet::Font(std::size_t face, int pixelSize) {
    if (!ttf_ || face >= faces_.size() || pixelSize <= 0) return nullptr;
    auto key = std::make_pair(face, pixelSize);
    if (auto open = open_.find(key); open != open_.end()) return open->second;
    const FontFile& file = faces_[face];
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), pixelSize, file.index);
    if (font == nullptr) log::Error("fonts: cannot open {} ({})", file.path.string(), TTF_GetError());
    // A failed open is stored as null, so it is logged once per face and size and not tried again.
    open_[key] = font;
    return font;
}

}  // namespace kl
