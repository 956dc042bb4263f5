#pragma once
// The test screen (screens.json beside this file) on a headless 540 x 960 run time with the
// audio service, a backend session on a recording client, the yes/no dialog, the loading
// overlay and the rename dialog. Input arrives as real SDL events: canvas point (x, y) is
// screen pixel (270 + x, 480 - y).
#include "engine/audio/AudioClip.h"
#include "engine/content/Loader.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/Store.h"
#include "game/core/CoreComponents.h"
#include "game/online/BackendLogin.h"
#include "game/online/OnlineComponents.h"
#include "game/screens/ScreenComponents.h"
#include "tests/game/online/BackendLoginFixture.h"
#include "tests/game/screens/StageLoadProbe.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kl {

inline Vec2 ScreenPoint(Vec2 canvas) { return {270 + canvas.x, 480 - canvas.y}; }

class ScreensFixture : public testing::Test {
protected:
    ScreensFixture() {
        Scene& scene = runtime.GetScene();
        scene.Provide(store);
        scene.Provide<GameBackendClient>(client);
        scene.Provide<RandomSource>(random);
        scene.Provide(device);
        RegisterCoreComponents(runtime.Components());
        RegisterCoreAssets(runtime.GetAssets());
        RegisterOnlineComponents(runtime.Components());
        RegisterScreenComponents(runtime.Components());
        runtime.Components().Add<StageLoadProbe>("StageLoadProbe");
        std::ifstream file(SCREENS_SCENE);
        std::stringstream text;
        text << file.rdbuf();
        content::Loader loader(runtime.Components(), &runtime.GetAssets());
        auto screens = loader.Parse(text.str(), "screens.json");
        EXPECT_NE(screens, nullptr);
        if (screens) scene.Instantiate(*screens, nullptr);
        runtime.StepFrame();
    }

    template <class T>
    T& Find() {
        T* found = runtime.GetScene().FindFirst<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // A node by name, inactive ones included.
    Node& NodeNamed(std::string_view name) {
        Scene& scene = runtime.GetScene();
        for (int i = 0; i < scene.RootCount(); ++i)
            if (Node* found = Search(scene.Root(i), name)) return *found;
        throw std::runtime_error("no node named " + std::string(name));
    }
    static Node* Search(Node& node, std::string_view name) {
        if (node.Name() == name) return &node;
        for (int i = 0; i < node.ChildCount(); ++i)
            if (Node* found = Search(node.Child(i), name)) return found;
        return nullptr;
    }

    void Click(Vec2 canvas) {
        test_input::PushClick(ScreenPoint(canvas));
        runtime.StepFrame();
    }
    // The clips the sound-effect source has started, by name.
    std::vector<std::string> SoundsPlaying() {
        std::vector<std::string> names;
        for (auto& playing : runtime.GetScene().Service<Audio>().Playing()) names.push_back(playing.clip->Name());
        return names;
    }

    Runtime runtime{{Display::Headless, 540, 960}};
    Store store{testing_files::FreshFileForThisTest(".store.json")};
    FakeBackendClient client;
    FixedRandomSource random;
    DeviceIdentity device{"0123456789abcdef0123456789abcdef"};
    log::Capture capture;
};

// Where the test screen puts its controls, in canvas units.
inline constexpr Vec2 kPlay{0, -380};
inline constexpr Vec2 kYes{-105, -50};
inline constexpr Vec2 kNo{105, -50};
inline constexpr Vec2 kRenameField{0, 80};
inline constexpr Vec2 kRenameConfirm{0, -65};

}  // namespace kl
