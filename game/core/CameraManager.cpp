#include "game/core/CameraManager.h"

#include "engine/content/Fields.h"
#include "engine/scene/Scene.h"

namespace kl {

void CameraManager::Describe(content::Fields<CameraManager>& f) {
    f.Ref("Camera", &CameraManager::Camera);
    f.Ref("UICamera", &CameraManager::UICamera);
}

Rect CameraManager::FitViewport(ScreenSize screen) {
    float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    if (aspect > kAspect) {
        // Wider than 9:16: full height, bars left and right.
        float s = 1 / (aspect / kAspect);
        return {(1 - s) * 0.5f, 0, s, 1};
    }
    // 9:16 exactly, or taller: full width, bars above and below.
    float s = 1 / (kAspect / aspect);
    return {0, (1 - s) * 0.5f, 1, s};
}

ScreenSize CameraManager::CurrentScreen() const {
    return GetScene().GetServices().platform.Size();
}

void CameraManager::CheckScreenSizeChanged() {
    ScreenSize screen = CurrentScreen();
    if (screen == screenSize) return;
    // A screen with no area (a minimised window) has no 9:16 part: keep the last fit, and
    // fit again once it has a size.
    if (screen.width <= 0 || screen.height <= 0) return;
    screenSize = screen;
    UpdateCameraRect();
}

void CameraManager::UpdateCameraRect() {
    Camera->SetRect(FitViewport(CurrentScreen()));
    UICamera->SetRect(Camera->GetRect());
}

}  // namespace kl
