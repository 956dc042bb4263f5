#pragma once
// A text of the user interface, laid out inside its box: `size` UI units centred on its
// node, times the node's scale. `fontSize` is the face's em in UI units (about 64 for
// titles, 40 for headings, 28 for body and 22 for small print on the 540 x 960 canvas);
// glyphs come from `font` (a fontconfig name) and the fallbacks of FontSet.h, so text in any
// script shows; malformed UTF-8 shows U+FFFD. Its drawn alpha is its colour's alpha times
// that of every screen group above it.
//
// The glyphs are drawn white into one texture per run at the pixel size the screen needs
// and tinted when drawn: a new colour, alpha, alignment or position draws from the same
// textures, and only a new text, font or size (the window's too) draws glyphs again.
#include "engine/render/Drawable.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tinted.h"
#include "engine/ui/FontSet.h"
#include "engine/ui/TextLayout.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Label : public Component, public Tinted, public Drawable {
public:
    static void Describe(content::Fields<Label>& f);

    const std::string& Text() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    float FontSize() const { return fontSize; }
    void SetFontSize(float size) { fontSize = size; }
    const std::string& Font() const { return font; }
    void SetFont(std::string face) { font = std::move(face); }
    Color GetColor() const override { return color; }
    void SetColor(Color c) override { color = c; }
    TextAlign Alignment() const { return alignment; }
    TextAlignVertical AlignmentVertical() const { return verticalAlignment; }
    void SetAlignment(TextAlign horizontal, TextAlignVertical vertical) {
        alignment = horizontal;
        verticalAlignment = vertical;
    }
    bool Wrap() const { return wrap; }
    void SetWrap(bool on) { wrap = on; }
    TextOverflow Overflow() const { return verticalOverflow; }
    void SetOverflow(TextOverflow o) { verticalOverflow = o; }
    Vec2 Size() const { return size; }
    void SetSize(Vec2 s) { size = s; }
    int SortOrder() const override { return sortOrder; }
    void SetSortOrder(int order) { sortOrder = order; }
    Layer DrawLayer() const override { return Layer::UI; }

    // The width of `prefix` on one line in UI units, as last drawn (where a caret after it goes).
    float TextWidth(std::string_view prefix) const;
    // The alpha it is drawn with: its own times its screen groups'.
    float DrawnAlpha() const;
    // The glyph runs in pixels from the box's top left, at `pixelsPerUnit` screen pixels a UI unit.
    const TextLayout& Layout(float pixelsPerUnit = 1) const;
    // How many glyph runs it has drawn into textures so far.
    std::size_t RunsDrawn() const { return runsDrawn_; }
    void Draw(Renderer& renderer, const View& view) override;

private:
    struct LayoutKey {
        std::string text;
        std::string font;
        int pixelSize = 0;
        TextBox box;
        bool operator==(const LayoutKey& o) const;
    };

    int PixelSize(float pixelsPerUnit) const;
    FontSet& Fonts() const;
    std::unique_ptr<Texture> DrawRun(Renderer& renderer, const GlyphRun& run, int pixelSize);

    std::string text;
    std::string font = FontSet::kDisplayFace;
    float fontSize = 28;
    Color color{45 / 255.0f, 42 / 255.0f, 50 / 255.0f, 1};  // the game's ink, #2d2a32
    TextAlign alignment = TextAlign::Center;
    TextAlignVertical verticalAlignment = TextAlignVertical::Middle;
    bool wrap = false;
    TextOverflow verticalOverflow = TextOverflow::Overflow;
    Vec2 size{160, 40};
    int sortOrder = 0;

    mutable std::shared_ptr<FontSet> fonts_;
    mutable std::string fontsFor_;
    mutable LayoutKey laidOut_;
    mutable TextLayout layout_;
    mutable float pixelsPerUnit_ = 1;
    // The textures of the runs last drawn, all at `texturesKey_`'s font and pixel size.
    std::map<GlyphRun, std::unique_ptr<Texture>> textures_;
    std::pair<std::string, int> texturesKey_;
    std::size_t runsDrawn_ = 0;
};

}  // namespace kl
