#pragma once
// Where the glyphs of a text go inside a box, in pixels from the box's top left. The text is
// cut into runs, each drawn by one face in one direction: SDL_ttf draws a run at a time, and
// a run is what the label keeps as one texture.
//
// Lines break at "\n"; with wrapping on, also at spaces and between CJK characters where
// the next word would pass the box's right edge, and inside a word that alone is wider
// than the box. Spaces at a wrapped line's end take no room. Without wrapping a line runs
// on past the edges. Lines are `LineSkip` of the first face apart; below the box's bottom
// they are drawn anyway (Overflow) or left out (Truncate).
//
// Arabic and Hebrew runs are shaped right to left (SDL_ttf shapes with HarfBuzz); runs of a
// line are placed in reading order from the left, which is right for a name in one script.
#include "engine/ui/FontSet.h"

#include <string>
#include <string_view>
#include <vector>

namespace kl {

enum class TextAlign { Left, Center, Right };
enum class TextAlignVertical { Top, Middle, Bottom };
enum class TextOverflow { Overflow, Truncate };

struct TextBox {
    float width = 0;
    float height = 0;
    TextAlign align = TextAlign::Left;
    TextAlignVertical alignVertical = TextAlignVertical::Top;
    bool wrap = false;
    TextOverflow overflow = TextOverflow::Overflow;
};

struct GlyphRun {
    std::size_t face = 0;
    std::string text;  // UTF-8
    bool rightToLeft = false;
    std::string script = "Zyyy";  // ISO 15924, for shaping
    friend bool operator==(const GlyphRun&, const GlyphRun&) = default;
    friend auto operator<=>(const GlyphRun&, const GlyphRun&) = default;
};

struct PlacedRun {
    GlyphRun run;
    float x = 0;    // left edge
    float top = 0;  // top of the face's line box: the baseline less the face's ascent
    int width = 0;
    int height = 0;
};

struct TextLayout {
    std::vector<PlacedRun> runs;
    int lines = 0;
    // Of the lines shown.
    float width = 0;
    float height = 0;
};

TextLayout LayOutText(FontSet& fonts, std::u32string_view text, int pixelSize, const TextBox& box);
// The width of `text` on one line, in pixels.
float MeasureText(FontSet& fonts, std::u32string_view text, int pixelSize);
// Sets the face's direction and script for drawing or measuring a run.
void PrepareFace(TTF_Font* font, const GlyphRun& run);

}  // namespace kl
