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
    Vec2 world = WorldSize();
    float pixelsPerUnit = view.PixelsPerUnit();
    // Whole pixels: an SVG is rasterised at exactly the size it covers.
    float width = std::round(world.x * pixelsPerUnit);
    float height = std::round(world.y * pixelsPerUnit);
    if (width < 1 || height < 1) return;
    Texture* texture = renderer.SpriteTexture(*sprite, static_cast<int>(width), static_cast<int>(height));
    if (texture == nullptr) return;
    Vec2 centre = view.ToScreen(GetNode().Position());
    Vec3 scale = GetNode().WorldScale();
    // World angles turn counter-clockwise with y up; on screen y points down.
    float angle = -GetNode().EulerAngles().z;
    renderer.DrawTexture(*texture, {centre.x - width / 2, centre.y - height / 2, width, height}, color, angle,
                         flipX != (scale.x < 0), flipY != (scale.y < 0));
}

}  // namespace kl
