#pragma once
// The test screen (screens.json beside this file): registers the types it names and
// instantiates it on `runtime`, whose scene must already offer the online services.
#include "engine/content/Loader.h"
#include "engine/runtime/Runtime.h"
#include "game/core/CoreComponents.h"
#include "game/online/OnlineComponents.h"
#include "game/screens/ScreenComponents.h"
#include "tests/game/screens/StageLoadProbe.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace kl {

inline void LoadTestScreen(Runtime& runtime) {
    RegisterCoreComponents(runtime.Components());
    RegisterCoreAssets(runtime.GetAssets());
    RegisterOnlineComponents(runtime.Components());
    RegisterScreenComponents(runtime.Components());
    RegisterScreenAssets(runtime.GetAssets());
    runtime.Components().Add<StageLoadProbe>("StageLoadProbe");
    std::ifstream file(SCREENS_SCENE);
    std::stringstream text;
    text << file.rdbuf();
    content::Loader loader(runtime.Components(), &runtime.GetAssets());
    auto screens = loader.Parse(text.str(), "screens.json");
    if (!screens) throw std::runtime_error("the test screen " SCREENS_SCENE " does not load");
    runtime.GetScene().Instantiate(*screens, nullptr);
}

// A node by name, inactive ones included.
inline Node* FindNamed(Node& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (int i = 0; i < node.ChildCount(); ++i)
        if (Node* found = FindNamed(node.Child(i), name)) return found;
    return nullptr;
}

inline Node& NodeNamed(Scene& scene, std::string_view name) {
    for (int i = 0; i < scene.RootCount(); ++i)
        if (Node* found = FindNamed(scene.Root(i), name)) return *found;
    throw std::runtime_error("the test screen has no node " + std::string(name));
}

}  // namespace kl
