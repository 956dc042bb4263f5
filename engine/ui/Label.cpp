#include "engine/ui/Label.h"

#include "engine/content/Fields.h"
#include "engine/render/Renderer.h"
#include "engine/render/Surface.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/UiHit.h"
#include "engine/ui/Utf8.h"

#include <SDL_ttf.h>

#include <cmath>

namespace kl {

void Label::Describe(content::Fields<Label>& f) {
    f.Field("text", &Label::text);
    f.Field("font", &Label::font);  // a fontconfig name, "Comfortaa:bold"
    f.Field("fontSize", &Label::fontSize);  // UI units
    f.Field("color", &Label::color);
    f.Enum("alignment", &Label::alignment,
           {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    f.Enum("verticalAlignment", &Label::verticalAlignment,
           {{"Top", TextAlignVertical::Top}, {"Middle", TextAlignVertical::Middle}, {"Bottom", TextAlignVertical::Bottom}});
    f.Field("wrap", &Label::wrap);
    f.Enum("verticalOverflow", &Label::verticalOverflow,
           {{"Overflow", TextOverflow::Overflow}, {"Truncate", TextOverflow::Truncate}});
    f.Field("size", &Label::size);  // UI units, without a RectTransform
    f.Field("sortOrder", &Label::sortOrder);
    f.Field("raycastTarget", &Label::raycastTarget);
}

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
    return std::max(1, static_cast<int>(std::lround(fontSize * pixelsPerUnit)));
}

float Label::TextWidth(std::string_view prefix) const {
    float pixels = MeasureText(Fonts(), utf8::Decode(prefix), PixelSize(pixelsPerUnit_));
    return pixels / pixelsPerUnit_;
}

Vec2 Label::BoxSize() const {
    if (const auto* rect = GetNode().Get<RectTransform>()) return rect->RectSize();
    return size;
}

Vec2 Label::ScaledBoxSize() const {
    Vec2 box = BoxSize();
    Vec3 scale = GetNode().WorldScale();
    return {std::abs(box.x * scale.x), std::abs(box.y * scale.y)};
}

bool Label::HitBy(Vec2 screen) const { return raycastTarget && UiHit(*this, ScaledBoxSize(), screen); }

float Label::DrawnAlpha() const { return color.a * ScreenGroup::AlphaAbove(GetNode()); }

const TextLayout& Label::Layout(float pixelsPerUnit) const {
    float perUnit = pixelsPerUnit > 0 ? pixelsPerUnit : pixelsPerUnit_;
    Vec2 box = BoxSize();
    LayoutKey key{text, font, PixelSize(perUnit),
                  TextBox{box.x * perUnit, box.y * perUnit, alignment, verticalAlignment, wrap, verticalOverflow}};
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
    if (text.empty() || tint.a <= 0) return;
    pixelsPerUnit_ = view.PixelsPerUnit();
    const TextLayout& layout = Layout(pixelsPerUnit_);
    int pixelSize = laidOut_.pixelSize;
    if (texturesKey_ != std::make_pair(font, pixelSize)) {
        textures_.clear();
        texturesKey_ = {font, pixelSize};
    }
    // Laid out at the box's own size; the node's scale (a pressed button's squeeze) only
    // stretches the drawn runs.
    Vec3 scale = GetNode().WorldScale();
    Vec2 box = BoxSize();
    Rect drawn = UiRectOf(GetNode(), ScaledBoxSize());
    Vec2 stretch{box.x > 0 ? drawn.width / box.x : std::abs(scale.x), box.y > 0 ? drawn.height / box.y : std::abs(scale.y)};
    Vec2 topLeft = view.ToScreen({drawn.x, drawn.y + drawn.height, 0});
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
        if (texture == nullptr) continue;
        PixelRect where{std::round(topLeft.x + placed.x * stretch.x), std::round(topLeft.y + placed.top * stretch.y),
                        static_cast<float>(texture->Width()) * stretch.x,
                        static_cast<float>(texture->Height()) * stretch.y};
        renderer.DrawTexture(*texture, where, tint);
    }
    textures_ = std::move(used);
}

}  // namespace kl
