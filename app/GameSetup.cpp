#include "app/GameSetup.h"

#include "engine/assets/Assets.h"
#include "engine/runtime/Runtime.h"
#include "game/core/CoreComponents.h"
#include "game/online/OnlineComponents.h"

namespace kl {

void RegisterGameTypes(Runtime& runtime) {
    RegisterCoreComponents(runtime.Components());
    RegisterCoreAssets(runtime.GetAssets());
    RegisterOnlineComponents(runtime.Components());
}

bool LoadGameScene(Runtime& runtime) {
    Assets& assets = runtime.GetAssets();
    assets.Keys().Read(assets.Root(), "catalogue.json");
    auto scene = assets.LoadTemplate("scene.json");
    if (!scene) return false;
    runtime.GetScene().Instantiate(*scene, nullptr);
    return true;
}

}  // namespace kl
