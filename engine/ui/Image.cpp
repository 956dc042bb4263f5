#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenGroup.h"
#include "engine/ui/UiHit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

// An image without a sprite is a plain block of its colour (a dimmed backdrop, a bar).
void FillRect(Renderer& renderer, Vec2 centre, Vec2 size, Color color) {
    SDL_Renderer* native = renderer.Native();
    auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    SDL_SetRenderDrawBlendMode(native, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(native, channel(color.r), channel(color.g), channel(color.b), channel(color.a));
    SDL_FRect area{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
    SDL_RenderFillRectF(native, &area);
}

}  // namespace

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
    if (sprite) return renderer.DrawSprite(*sprite, view.ToScreen(centre), pixels, tint);
    FillRect(renderer, view.ToScreen(centre), pixels, tint);
}

bool Image::HitBy(Vec2 screen) const { return raycastTarget && UiHit(*this, SizeWithoutTransform(), screen); }

}  // namespace kl
