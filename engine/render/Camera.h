#pragma once
// An orthographic camera looking down the z axis from its node's position.
//
// Two kinds of coordinates meet here:
//   viewport rectangle   normalised to the screen, each 0 to 1, origin at the LOWER left
//                        (x grows right, y grows up), as layouts are written;
//   screen points        pixels with the origin at the TOP left of the screen (x grows
//                        right, y grows down), as SDL reports the pointer and draws.
// World y grows up, so the conversions flip it.
#include "engine/render/Layer.h"
#include "engine/render/Platform.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <vector>

namespace kl {

namespace content {
template <class T>
class Fields;
}

class Scene;

// A rectangle in normalised viewport units (origin lower left).
struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
    friend bool operator==(Rect, Rect) = default;
};

// A rectangle in screen pixels (origin top left).
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Camera : public Component {
public:
    static void Describe(content::Fields<Camera>& f);

    // Half the height of the view in world units.
    float OrthographicSize() const { return orthographicSize; }
    void SetOrthographicSize(float size) { orthographicSize = size; }
    // The viewport rectangle as used: its edges clamped to [0, 1], so a rectangle reaching
    // past the screen reads back as the part of it on the screen.
    Rect GetRect() const;
    void SetRect(Rect r);
    // Cameras draw in increasing depth; equal depths keep hierarchy order.
    int Depth() const { return depth; }
    void SetDepth(int d) { depth = d; }
    CullingMask Culling() const { return cullingMask; }
    void SetCulling(CullingMask mask) { cullingMask = mask; }
    // When set, the camera fills its viewport with the background colour before drawing.
    bool ClearsBackground() const { return clearBackground; }
    Color BackgroundColor() const { return backgroundColor; }
    void SetBackground(bool clear, Color color) {
        clearBackground = clear;
        backgroundColor = color;
    }

    // The viewport in pixels on a screen of the given size.
    PixelRect PixelViewport(ScreenSize screen) const;
    // Screen pixels per world unit.
    float PixelsPerUnit(ScreenSize screen) const;
    // World point to screen point (pixels, top left); z carries the world z through.
    Vec3 WorldToScreenPoint(Vec3 world, ScreenSize screen) const;
    Vec3 ScreenToWorldPoint(Vec3 screen, ScreenSize size) const;
    // The same on the current screen (the platform's size); needs a display.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;

private:
    ScreenSize CurrentScreen() const;

    float orthographicSize = 5;
    Vec2 rectPosition{0, 0};
    Vec2 rectSize{1, 1};
    int depth = 0;
    CullingMask cullingMask = CullingMask::World;
    bool clearBackground = false;
    Color backgroundColor{0, 0, 0, 1};
};

// Every active, enabled camera of the scene in drawing order.
std::vector<Camera*> CamerasInDrawOrder(const Scene& scene);
// The camera drawn last among those that see `layer`: the one a pointer meets first on
// that layer. Null when none does.
Camera* CameraFor(const Scene& scene, Layer layer);

}  // namespace kl
