/*
 * Draws a sprite centred on its node's position, sized in UI units and faded along with the screen
 * groups above.
 */
#include "engine/ui/Image.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenGroup.h"

#include <cmath>

namespace kl {

Vec2 Image::UiSize() const {
    Vec2 own = size;
    // Only (0, 0) takes the sprite's size, one pixel to a unit; (100, 0) stays and has no height.
    if (own.x == 0 && own.y == 0 && sprite) own = {static_cast<float>(sprite->Width()), static_cast<float>(sprite->Height())};
    Vec3 scale = GetNode().WorldScale();
    return {std::abs(own.x * scale.x), std::abs(own.y * scale.y)};
}

float Image::DrawnAlpha() const { return color.a * ScreenGroup::AlphaAbove(GetNode()); }

void Image::Draw(Renderer& renderer, const View& view) {
    Color tint = color;
    tint.a = DrawnAlpha();
    if (!sprite || tint.a <= 0) return;
    renderer.DrawSprite(*sprite, view.ToScreen(GetNode().Position()), UiSize() * view.PixelsPerUnit(), tint);
}

}  // namespace kl
