/*
 * Ties the fields of the two render components to the names content uses for them, and registers
 * both types. The strings are the outward names: changing one cuts off content written with it,
 * while a C++ member can be renamed freely.
 */
#include "engine/render/RenderComponents.h"

#include "engine/content/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace kl {

void Camera::Describe(content::Fields<Camera>& f) {
    f.Field("orthographicSize", &Camera::orthographicSize);
    // Position and size are stored as written; GetRect clamps them when they are read.
    f.Field("rectPosition", &Camera::rectPosition);  // normalised, origin lower left
    f.Field("rectSize", &Camera::rectSize);
    f.Field("depth", &Camera::depth);
    f.Enum("cullingMask", &Camera::cullingMask,
           {{"World", CullingMask::World}, {"UI", CullingMask::UI}, {"Everything", CullingMask::Everything}});
    f.Field("clearBackground", &Camera::clearBackground);
    f.Field("backgroundColor", &Camera::backgroundColor);
}

void SpriteRenderer::Describe(content::Fields<SpriteRenderer>& f) {
    f.Asset("sprite", &SpriteRenderer::sprite);
    f.Field("color", &SpriteRenderer::color);
    f.Field("sortOrder", &SpriteRenderer::sortOrder);
    f.Field("flipX", &SpriteRenderer::flipX);
    f.Field("flipY", &SpriteRenderer::flipY);
    f.Field("size", &SpriteRenderer::size);
    // No Everything here: a drawable sits on one layer, only a mask combines them.
    f.Enum("layer", &SpriteRenderer::layer, {{"World", Layer::World}, {"UI", Layer::UI}});
}

void RegisterRenderComponents(content::Registry& registry) {
    registry.Add<Camera>("Camera");
    registry.Add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace kl
