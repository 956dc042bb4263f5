#include "game/boot/Boot.h"

#include "engine/assets/Assets.h"
#include "game/boot/BackendSettings.h"
#include "game/core/CoreComponents.h"
#include "game/online/OnlineComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/services/ServicesComponents.h"
#include "game/stage/StageComponents.h"

#include <SDL.h>

#include <memory>
#include <string_view>

namespace kl {

namespace {

RuntimeOptions GameRuntime(const BootOptions& options) {
    RuntimeOptions runtime;
    runtime.display = options.display;
    runtime.width = options.width;
    runtime.height = options.height;
    return runtime;
}

// The local backend with the settings of content/settings/backend.json.
OnlineParts GameOnlineParts(Runtime& runtime) {
    OnlineParts parts;
    parts.client = std::make_unique<LocalGameBackend>(ReadBackendSettings(runtime.GetAssets().Root()));
    return parts;
}

void RegisterGameTypes(Runtime& runtime) {
    RegisterCoreComponents(runtime.Components());
    RegisterCoreAssets(runtime.GetAssets());
    RegisterOnlineComponents(runtime.Components());
    RegisterStageComponents(runtime.Components());
    RegisterScreenComponents(runtime.Components());
    RegisterScreenAssets(runtime.GetAssets());
    RegisterServicesComponents(runtime.Components());
}

}  // namespace

Display GameDisplay() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string_view(driver) == "dummy" ? Display::Headless : Display::Window;
}

Boot::Boot(BootOptions options) : runtime_(GameRuntime(options)), online_(runtime_, GameOnlineParts(runtime_)) {
    RegisterGameTypes(runtime_);
}

bool Boot::LoadScene() {
    Assets& assets = runtime_.GetAssets();
    assets.Keys().Read(assets.Root(), "catalogue.json");
    auto scene = assets.LoadTemplate("scene.json");
    if (!scene) return false;
    runtime_.GetScene().Instantiate(*scene, nullptr);
    return true;
}

}  // namespace kl
