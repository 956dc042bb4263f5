#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenGroup.h"

#include <cmath>

namespace kl {

Vec2 Image::UiSize() const {
    Vec2 own = size;
    if (own.x == 0 && own.y == 0 && sprite) own = {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
    Vec3 scale = GetNode().WorldScale();
    return {std::abs(own.x * scale.x), std::abs(own.y * scale.y)};
}

float Image::DrawnAlpha() const { return color.a * ScreenGroup::AlphaAbove(GetNode()); }

void Image::Draw(Renderer& renderer, const View& view) {
    Color tint = color;
    tint.a = DrawnAlpha();
    if (!sprite || tint.a <= 0) return;
    Vec2 ui = UiSize();
    float pixelsPerUnit = view.PixelsPerUnit();
    float width = std::round(ui.x * pixelsPerUnit);
    float height = std::round(ui.y * pixelsPerUnit);
    if (width < 1 || height < 1) return;
    Texture* texture = renderer.SpriteTexture(*sprite, static_cast<int>(width), static_cast<int>(height));
    if (texture == nullptr) return;
    Vec2 centre = view.ToScreen(GetNode().Position());
    renderer.DrawTexture(*texture, {centre.x - width / 2, centre.y - height / 2, width, height}, tint);
}

}  // namespace kl
