#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UiHit.h"

#include <cmath>

namespace kl {

Vec2 Image::SizeWithoutTransform() const {
    Vec2 own = size;
    if (own.x == 0 && own.y == 0 && sprite) own = {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
    Vec3 scale = GetNode().WorldScale();
    return {std::abs(own.x * scale.x), std::abs(own.y * scale.y)};
}

Rect Image::UiRect() const { return UiRectOf(GetNode(), SizeWithoutTransform()); }

Vec2 Image::UiSize() const {
    Rect rect = UiRect();
    return {rect.width, rect.height};
}

float Image::DrawnAlpha() const { return color.a * stateTint_.a * ScreenGroup::AlphaAbove(GetNode()); }

void Image::Draw(Renderer& renderer, const View& view) {
    Color tint{color.r * stateTint_.r, color.g * stateTint_.g, color.b * stateTint_.b, DrawnAlpha()};
    if (tint.a <= 0) return;
    Rect rect = UiRect();
    Vec3 centre{rect.x + rect.width / 2, rect.y + rect.height / 2, 0};
    Vec2 pixels = Vec2{rect.width, rect.height} * view.PixelsPerUnit();
    // A negative scale mirrors the picture (an arrow turned to face the other side).
    Vec3 scale = GetNode().WorldScale();
    if (sprite) return renderer.DrawSprite(*sprite, view.ToScreen(centre), pixels, tint, 0, scale.x < 0, scale.y < 0);
    // Without a sprite it is a plain block of its colour (a dimmed backdrop, a bar).
    FillPixelRect(renderer, view.ToScreen(centre), pixels, tint);
}

bool Image::HitBy(Vec2 screen) const { return raycastTarget && UiHit(*this, SizeWithoutTransform(), screen); }

}  // namespace kl
