/*
 * Ties the type names written in content files to the C++ component classes, and the main
 * configuration type to its JSON loader.
 */
#include "game/core/CoreComponents.h"

#include "engine/assets/Assets.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraManager.h"
#include "game/core/ConfigManager.h"
#include "game/core/CustomTestController.h"
#include "game/core/VideoManager.h"

namespace kl {

void RegisterCoreComponents(content::Registry& r) {
    // Content files refer to these strings, so renaming one here means renaming it there too.
    r.Add<AudioManager>("AudioManager");
    r.Add<CameraManager>("CameraManager");
    r.Add<ConfigManager>("ConfigManager");
    r.Add<CustomTestController>("CustomTestController");
    r.Add<VideoManager>("VideoManager");
}

void RegisterCoreAssets(Assets& assets) { assets.RegisterLoader<MainConfig>(&MainConfig::Load); }

}  // namespace kl
