#pragma once
// Keeps the whole picture, world and interface alike, inside the largest 9:16 area that fits
// the screen, centred, with equal bars on the two other sides. After every frame's
// per-frame work it compares the screen's size with the one it last fitted for, and fits
// both cameras again when the size has changed (the first such step always fits).
#include "engine/render/Camera.h"
#include "engine/render/Platform.h"
#include "engine/scene/Component.h"

namespace kl {

namespace content {
template <class T>
class Fields;
}

class CameraManager : public Component {
public:
    // The portrait proportion the game is laid out for: 9 / 16.
    static constexpr float kAspect = 0.5625f;

    static void Describe(content::Fields<CameraManager>& f);

    CameraManager() = default;
    CameraManager(kl::Camera* camera, kl::Camera* uiCamera) : Camera(camera), UICamera(uiCamera) {}

    // The viewport that fits 9:16 into a screen of `screen` pixels.
    static Rect FitViewport(ScreenSize screen);

    void OnLateFrame() override { CheckScreenSizeChanged(); }

private:
    void CheckScreenSizeChanged();
    void UpdateCameraRect();
    ScreenSize CurrentScreen() const;

    kl::Camera* Camera = nullptr;    // draws the game world
    kl::Camera* UICamera = nullptr;  // draws the user interface
    ScreenSize screenSize{0, 0};     // the size the cameras were last fitted for
};

}  // namespace kl
