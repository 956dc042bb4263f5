/*
 * Draws text through three caches, each renewed only when what it depends on changes: the font
 * set, the layout and one texture per glyph run. Draw calls Layout first, since that refreshes
 * `laidOut_`, whose pixel size and box Draw then reads. The caches behind const methods are
 * mutable, so measuring or laying out a const label can still update them.
 */
#include "engine/ui/Label.h"

#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/Utf8.h"

#include <SDL_ttf.h>

#include <cmath>

namespace kl {

// Whatever affects the layout must be compared here, or a change to it would keep the old layout.
// A fresh key has pixel size 0, which PixelSize never returns, so the first Layout call always
// does the work.
bool Label::LayoutKey::operator==(const LayoutKey& o) const {
    return text == o.text && font == o.font && pixelSize == o.pixelSize && box.width == o.box.width &&
           box.height == o.box.height && box.align == o.box.align && box.alignVertical == o.box.alignVertical &&
           box.wrap == o.box.wrap && box.overflow == o.box.overflow;
}

FontSet& Label::Fonts() const {
    if (!fonts_ || fontsFor_ != font) {
        fonts_ = FontSet::For(font);
        fontsFor_ = font;
    }
    return *fonts_;
}

int Label::PixelSize(float pixelsPerUnit) const {
    // Rounded to whole pixels, and at least 1: size 28 at 1.5 pixels a unit gives 42, while at
    // 0.01 it would round to 0.
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

float Label::TextWidth(std::string_view prefix) const {
    // Measured at the rounded pixel size the glyphs use, then turned back into units, so the
    // result matches the drawn text. The node's scale is not included.
    float pixels = MeasureText(Fonts(), utf8::Decode(prefix), PixelSize(pixelsPerUnit_));
    return pixels / pixelsPerUnit_;
}

float Label::DrawnAlpha() const { return color.a * ScreenGroup::AlphaAbove(GetNode()); }

const TextLayout& Label::Layout(float pixelsPerUnit) const {
    // Zero or less keeps the previous scale, so TextWidth never divides by zero.
    if (pixelsPerUnit > 0) pixelsPerUnit_ = pixelsPerUnit;
    LayoutKey key{text, font, PixelSize(pixelsPerUnit_),
                  TextBox{size.x * pixelsPerUnit_, size.y * pixelsPerUnit_, alignment, verticalAlignment, wrap,
                          verticalOverflow}};
    if (!(key == laidOut_)) {
        layout_ = LayOutText(Fonts(), utf8::Decode(text), key.pixelSize, key.box);
        laidOut_ = std::move(key);
    }
    return layout_;
}

std::unique_ptr<Texture> Label::DrawRun(Renderer& renderer, const GlyphRun& run, int pixelSize) {
    TTF_Font* face = Fonts().Font(run.face, pixelSize);
    if (face == nullptr) return nullptr;
    PrepareFace(face, run);
    SurfacePtr glyphs(TTF_RenderUTF8_Blended(face, run.text.c_str(), SDL_Color{255, 255, 255, 255}));
    ++runsDrawn_;
    return glyphs ? renderer.CreateTexture(*glyphs) : nullptr;
}

void Label::Draw(Renderer& renderer, const View& view) {
    Color tint = color;
    tint.a = DrawnAlpha();
    // Leaving here keeps the textures, so a label that fades out and back in need not draw its
    // glyphs again.
    if (text.empty() || tint.a <= 0) return;
    float perUnit = view.PixelsPerUnit();
    const TextLayout& layout = Layout(perUnit);
    int pixelSize = laidOut_.pixelSize;
    if (texturesKey_ != std::make_pair(font, pixelSize)) {
        // Textures are looked up by run alone, so those of another font or size must go before the
        // lookup below.
        textures_.clear();
        texturesKey_ = {font, pixelSize};
    }
    Vec3 scale = GetNode().WorldScale();
    Vec2 stretch{std::abs(scale.x), std::abs(scale.y)};
    Vec2 centre = view.ToScreen(GetNode().Position());
    // The box is already in pixels, so only the node's scale is applied: 240 wide at scale 2
    // around x 500 starts at 260.
    Vec2 topLeft{centre.x - laidOut_.box.width * stretch.x / 2, centre.y - laidOut_.box.height * stretch.y / 2};
    // Runs no longer in the text are let go; the same run twice in a text shares its texture.
    std::map<GlyphRun, std::unique_ptr<Texture>> used;
    for (const PlacedRun& placed : layout.runs) {
        auto slot = used.find(placed.run);
        if (slot == used.end()) {
            auto kept = textures_.find(placed.run);
            auto texture = kept != textures_.end() ? std::move(kept->second) : DrawRun(renderer, placed.run, pixelSize);
            slot = used.emplace(placed.run, std::move(texture)).first;
        }
        const Texture* texture = slot->second.get();
        // A run that could not be drawn keeps its null entry, so it is skipped without a new
        // attempt each frame.
        if (texture == nullptr) continue;
        PixelRect where{std::round(topLeft.x + placed.x * stretch.x), std::round(topLeft.y + placed.top * stretch.y),
                        static_cast<float>(texture->Width()) * stretch.x,
                        static_cast<float>(texture->Height()) * stretch.y};
        renderer.DrawTexture(*texture, where, tint);
    }
    textures_ = std::move(used);
}

}  // namespace kl
