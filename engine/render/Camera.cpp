/*
 * Maps between world units and screen pixels through a camera's clamped viewport, and orders a
 * scene's cameras for drawing and picking. Both point conversions build on PixelViewport and
 * PixelsPerUnit, so one undoes the other for the same camera and screen size. The overloads
 * without a size ask the platform for it on each call.
 */
#include "engine/render/Camera.h"

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>

namespace kl {

namespace {

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void Camera::SetRect(Rect r) {
    rectPosition = {r.x, r.y};
    rectSize = {r.width, r.height};
}

Rect Camera::GetRect() const {
    // Each edge is clamped by itself: x = -0.25 with width 1 gives left 0, right 0.75 and so a
    // width of 0.75.
    float left = Clamp01(rectPosition.x), right = Clamp01(rectPosition.x + rectSize.x);
    float bottom = Clamp01(rectPosition.y), top = Clamp01(rectPosition.y + rectSize.y);
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

PixelRect Camera::PixelViewport(ScreenSize screen) const {
    Rect rect = GetRect();
    auto w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // Flips the origin from lower left to top left: y = 0 with height 0.25 on a 960-pixel screen
    // starts at row 720.
    return {rect.x * w, (1 - rect.y - rect.height) * h, rect.width * w, rect.height * h};
}

float Camera::PixelsPerUnit(ScreenSize screen) const {
    // Only the height sets the scale, so a wider viewport shows more world; 960 pixels at size 5
    // give 96 per unit.
    return PixelViewport(screen).height / (2 * orthographicSize);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world, ScreenSize screen) const {
    PixelRect view = PixelViewport(screen);
    float scale = PixelsPerUnit(screen);
    Vec3 eye = GetNode().Position();
    return {view.x + view.width / 2 + (world.x - eye.x) * scale,
            view.y + view.height / 2 - (world.y - eye.y) * scale, world.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point, ScreenSize screen) const {
    PixelRect view = PixelViewport(screen);
    float scale = PixelsPerUnit(screen);
    Vec3 eye = GetNode().Position();
    return {eye.x + (point.x - view.x - view.width / 2) / scale,
            eye.y - (point.y - view.y - view.height / 2) / scale, point.z};
}

ScreenSize Camera::CurrentScreen() const { return GetScene().GetServices().platform.Size(); }

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return WorldToScreenPoint(world, CurrentScreen()); }

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const { return ScreenToWorldPoint(point, CurrentScreen()); }

std::vector<Camera*> CamerasInDrawOrder(const Scene& scene) {
    std::vector<Camera*> cameras;
    for (Camera* camera : scene.FindAll<Camera>())
        if (camera->IsActiveAndEnabled()) cameras.push_back(camera);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    return cameras;
}

Camera* CameraFor(const Scene& scene, Layer layer) {
    auto cameras = CamerasInDrawOrder(scene);
    // Walks back from the last drawn, so of two cameras with equal depth the later one wins.
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it)
        if (Sees((*it)->Culling(), layer)) return *it;
    return nullptr;
}

}  // namespace kl
