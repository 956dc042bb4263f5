/*
 * Prepares a Runtime owned by the caller: chooses its display, builds the online parts, registers
 * component types and asset kinds, then reads the keys and instantiates the scene. Registration
 * has to come before LoadGameScene.
 */
#include "app/GameSetup.h"

#include "app/BackendSettings.h"

#include "engine/assets/Assets.h"
#include "engine/runtime/Runtime.h"
#include "game/core/CoreComponents.h"
#include "game/online/OnlineComponents.h"
#include "game/screens/ScreenComponents.h"

#include <SDL.h>

#include <memory>
#include <string_view>

namespace kl {

Display GameDisplay() {
    // An unset variable gives null and so a window; only the exact text `dummy` means headless.
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string_view(driver) == "dummy" ? Display::Headless : Display::Window;
}

OnlineParts GameOnlineParts(Runtime& runtime) {
    OnlineParts parts;
    parts.client = std::make_unique<LocalGameBackend>(ReadBackendSettings(runtime.GetAssets().Root()));
    return parts;
}

void RegisterGameTypes(Runtime& runtime) {
    RegisterCoreComponents(runtime.Components());
    RegisterCoreAssets(runtime.GetAssets());
    RegisterOnlineComponents(runtime.Components());
    RegisterScreenComponents(runtime.Components());
}

bool LoadGameScene(Runtime& runtime) {
    Assets& assets = runtime.GetAssets();
    assets.Keys().Read(assets.Root(), "catalogue.json");
    auto scene = assets.LoadTemplate("scene.json");
    // Returning ahead of Instantiate means a failed load adds no node.
    if (!scene) return false;
    runtime.GetScene().Instantiate(*scene, nullptr);
    return true;
}

}  // namespace kl
