#pragma once
// The test screen (TestScreen.h) on a headless 540 x 960 run time with the audio service, a
// backend session on a recording client, the yes/no dialog, the loading overlay and the
// rename dialog. Input arrives as real SDL events: canvas point (x, y) is
// screen pixel (270 + x, 480 - y).
#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/Store.h"
#include "game/online/BackendLogin.h"
#include "game/online/GameServices.h"
#include "game/screens/ButtonSe.h"
#include "tests/game/online/BackendLoginFixture.h"
#include "tests/game/screens/TestScreen.h"
#include "tests/support/SdlEvents.h"

#include <gtest/gtest.h>

namespace kl {

inline Vec2 ScreenPoint(Vec2 canvas) { return {270 + canvas.x, 480 - canvas.y}; }

class ScreensFixture : public testing::Test {
protected:
    explicit ScreensFixture(RuntimeOptions screen = {Display::Headless, 540, 960})
        : runtime(screen, testing_files::FreshFileForThisTest(".store.json")) {
        Scene& scene = runtime.GetScene();
        runtime.JoinGameServices(&game);
        LoadTestScreen(runtime);
        // Sound plays in real time: a long clip is still playing when a test looks, however
        // slowly the machine runs.
        auto longClip = runtime.GetAssets().Load<AudioClip>("sounds/title.ogg");
        for (int i = 0; i < scene.RootCount(); ++i) SetClickSounds(scene.Root(i), longClip);
        runtime.StepFrame();
    }

    // On every ButtonSe below `node`, hidden panels included.
    static void SetClickSounds(Node& node, const std::shared_ptr<AudioClip>& clip) {
        if (auto* sound = node.Get<ButtonSe>()) sound->clicked = clip;
        for (int i = 0; i < node.ChildCount(); ++i) SetClickSounds(node.Child(i), clip);
    }

    template <class T>
    T& Find() {
        T* found = runtime.GetScene().FindFirst<T>();
        EXPECT_NE(found, nullptr);
        return *found;
    }
    Node& NodeNamed(std::string_view name) { return kl::NodeNamed(runtime.GetScene(), name); }

    void Click(Vec2 canvas) {
        test_input::PushClick(ScreenPoint(canvas));
        runtime.StepFrame();
    }
    // The clips playing, by name ("title" for a click sound, see above).
    std::vector<std::string> SoundsPlaying() {
        std::vector<std::string> names;
        for (auto& playing : runtime.GetScene().GetServices().audio.Playing()) names.push_back(playing.clip->Name());
        return names;
    }

    Runtime runtime;
    Store& store = runtime.GetStore();
    FakeBackendClient client;
    FixedRandomSource random;
    DeviceIdentity device{"0123456789abcdef0123456789abcdef"};
    GameServices game{client, random, device};
    log::Capture capture;
};

// Where the test screen puts its controls, in canvas units.
inline constexpr Vec2 kPlay{0, -380};
inline constexpr Vec2 kYes{-105, -50};
inline constexpr Vec2 kNo{105, -50};
inline constexpr Vec2 kRenameField{0, 80};
inline constexpr Vec2 kRenameConfirm{0, -65};

}  // namespace kl
