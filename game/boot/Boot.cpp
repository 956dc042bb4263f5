/*
 * Assembles the game around one Runtime. The constructor builds the runtime, then the online and
 * hosted services from settings found under its asset root, then registers the game's types;
 * LoadScene comes last because the scene is made of those types. The public constructors both lead
 * to the private one, where an empty optional means that the hosted settings come from their file.
 */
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

// The local hosted services with the settings given, or those of content/settings/services.json.
ServicesParts GameServicesParts(Runtime& runtime, const std::optional<LocalServicesSettings>& settings) {
    const std::filesystem::path& root = runtime.GetAssets().Root();
    ServicesParts parts;
    // Given settings replace the file's entirely; the two are not merged. The remote config files
    // still come from the content root.
    parts.settings = settings ? *settings : ReadLocalServicesSettings(root);
    parts.remoteConfigFiles = RemoteConfigFor(root);
    return parts;
}

}  // namespace

void RegisterGameTypes(Runtime& runtime) {
    RegisterCoreComponents(runtime.Components());
    RegisterCoreAssets(runtime.GetAssets());
    RegisterOnlineComponents(runtime.Components());
    RegisterStageComponents(runtime.Components());
    RegisterScreenComponents(runtime.Components());
    RegisterScreenAssets(runtime.GetAssets());
    RegisterServicesComponents(runtime.Components());
}

Display GameDisplay() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    // The null test comes first because a string_view cannot be made from a null pointer. Only the
    // exact value "dummy" selects headless.
    return driver != nullptr && std::string_view(driver) == "dummy" ? Display::Headless : Display::Window;
}

Boot::Boot(BootOptions options) : Boot(options, std::optional<LocalServicesSettings>{}) {}

// Wrapping the settings in an optional selects the private constructor; passed bare, they would
// make this one delegate to itself.
Boot::Boot(BootOptions options, const LocalServicesSettings& services)
    : Boot(options, std::optional<LocalServicesSettings>(services)) {}

// Members are built in the order the class declares them, so runtime_ must stay first: the helpers
// for the other two already ask it for the asset root.
Boot::Boot(BootOptions options, std::optional<LocalServicesSettings> services)
    : runtime_(GameRuntime(options)),
      online_(runtime_, GameOnlineParts(runtime_)),
      hosted_(runtime_, GameServicesParts(runtime_, services)) {
    RegisterGameTypes(runtime_);
}

bool Boot::LoadScene() {
    Assets& assets = runtime_.GetAssets();
    // The catalogue's keys are read before the template, so they are in place when the scene's
    // assets are looked up.
    assets.Keys().Read(assets.Root(), "catalogue.json");
    auto scene = assets.LoadTemplate("scene.json");
    // Nothing has been instantiated at this point, so a failed load leaves the scene as it was.
    if (!scene) return false;
    runtime_.GetScene().Instantiate(*scene, nullptr);
    return true;
}

}  // namespace kl
