/*
 * Takes a screen point into canvas units through the UI camera and tests it against a node's
 * rectangle. UiHit joins the two halves, CanvasPointAt and UiRectOf; without a camera or platform,
 * the empty result of UiViewOf passes up and UiHit answers false.
 */
#include "engine/ui/UiHit.h"

#include "engine/render/Platform.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenGroup.h"

namespace kl {

std::optional<UiView> UiViewOf(const Scene& scene) {
    const Camera* camera = CameraFor(scene, Layer::UI);
    const Platform* platform = scene.FindService<Platform>();
    if (camera == nullptr || platform == nullptr) return std::nullopt;
    // The view refers to the camera and does not copy it, so it must not outlive it.
    return UiView{*camera, platform->Size()};
}

std::optional<Vec2> CanvasPointAt(const Scene& scene, Vec2 screen) {
    auto view = UiViewOf(scene);
    if (!view) return std::nullopt;
    Vec3 world = view->camera.ScreenToWorldPoint({screen.x, screen.y, 0}, view->screen);
    return Vec2{world.x, world.y};
}

Rect UiRectOf(const Node& node, Vec2 sizeWithoutTransform) {
    if (auto rect = CanvasRectOf(node)) return *rect;
    Vec3 centre = node.Position();
    // From centre to corner: 100 by 40 around (10, 0) starts at (-40, -20).
    return {centre.x - sizeWithoutTransform.x / 2, centre.y - sizeWithoutTransform.y / 2, sizeWithoutTransform.x,
            sizeWithoutTransform.y};
}

bool UiHit(const Component& component, Vec2 sizeWithoutTransform, Vec2 screen) {
    if (!component.IsActiveAndEnabled() || !ScreenGroup::BlocksInputAbove(component.GetNode())) return false;
    auto point = CanvasPointAt(component.GetScene(), screen);
    Rect rect = UiRectOf(component.GetNode(), sizeWithoutTransform);
    return point && rect.width > 0 && rect.height > 0 && RectContains(rect, *point);
}

}  // namespace kl
