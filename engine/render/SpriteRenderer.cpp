/*
 * Turns a node's position, world scale and z angle into one DrawSprite call, with the size worked
 * out in world units first and then in pixels through the view.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

#include <cmath>

namespace kl {

Vec2 SpriteRenderer::WorldSize() const {
    Vec2 own = size;
    if (own.x == 0 && own.y == 0 && sprite)
        own = {static_cast<float>(sprite->Width()) / kPixelsPerUnit, static_cast<float>(sprite->Height()) / kPixelsPerUnit};
    Vec3 scale = GetNode().WorldScale();
    return {std::abs(own.x * scale.x), std::abs(own.y * scale.y)};
}

void SpriteRenderer::Draw(Renderer& renderer, const View& view) {
    if (!sprite || color.a <= 0) return;
    Vec2 size = WorldSize() * view.PixelsPerUnit();
    Vec3 scale = GetNode().WorldScale();
    // World angles turn counter-clockwise with y up; on screen y points down.
    float angle = -GetNode().EulerAngles().z;
    // WorldSize drops the sign of the scale, so a negative axis comes back here as a flip; flipX
    // together with a negative x scale cancels out.
    renderer.DrawSprite(*sprite, view.ToScreen(GetNode().Position()), size, color, angle, flipX != (scale.x < 0),
                        flipY != (scale.y < 0));
}

}  // namespace kl
