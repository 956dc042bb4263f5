#pragma once
// Anything a camera draws: sprites, the on-screen joystick, the user interface's images and
// texts. A drawable is a component that also derives from this; the renderer finds every
// active, enabled one, and each camera draws those on the layers it sees, in increasing
// sort order, equal orders in hierarchy order (later on top).
#include "engine/render/Camera.h"
#include "engine/render/Layer.h"

namespace kl {

class Renderer;

// One camera's look at the screen while it draws.
struct View {
    const Camera& camera;
    ScreenSize screen;

    Vec2 ToScreen(Vec3 world) const {
        Vec3 p = camera.WorldToScreenPoint(world, screen);
        return {p.x, p.y};
    }
    Vec3 ToWorld(Vec2 point) const { return camera.ScreenToWorldPoint({point.x, point.y, 0}, screen); }
    float PixelsPerUnit() const { return camera.PixelsPerUnit(screen); }
};

class Drawable {
public:
    virtual ~Drawable() = default;
    virtual Layer DrawLayer() const = 0;
    virtual int SortOrder() const = 0;
    virtual void Draw(Renderer& renderer, const View& view) = 0;
};

}  // namespace kl
