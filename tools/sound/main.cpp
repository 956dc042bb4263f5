// kitline-sound: the game's scene with its music playing, for listening to the audio service
// in a window (or headless with SDL's dummy drivers). It takes no options.
//   Left / Right   the title or the result music (PlayBgm, which fades a new track in)
//   Return         mutes the music (MuteBgm(true)); again brings the title music back
//   Up / Down      master volume up or down by 0.1 (SetVolume, in decibels in the mixer)
//   Space          the click sound (PlaySe)
//   Escape         quits
// Resizing the window shows the camera fit keeping the 9:16 picture.
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/boot/Boot.h"
#include "game/core/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

struct Tracks {
    std::shared_ptr<kl::AudioClip> title, result, click;
};

void ChangeVolume(kl::AudioManager& audio, float by) {
    float volume = std::clamp(std::round((audio.GetVolume() + by) * 10) / 10, 0.0f, 1.0f);
    audio.SetVolume(volume);
    kl::log::Info("master volume {:.1f} ({:.2f} dB)", volume, 20 * std::log10(std::max(volume, 0.001f)));
}

[[nodiscard]] kl::Tick::Subscription ListenToKeys(kl::Runtime& runtime, const Tracks& tracks) {
    bool muted = false;
    return runtime.AddAfterFrame([&runtime, &tracks, muted]() mutable {
        kl::Input& input = runtime.GetInput();
        kl::AudioManager* audio = kl::AudioManager::Instance;
        if (audio == nullptr) return;
        if (input.GetKeyDown(kl::Key::Left)) audio->PlayBgm(tracks.title);
        if (input.GetKeyDown(kl::Key::Right)) audio->PlayBgm(tracks.result);
        if (input.GetKeyDown(kl::Key::Return)) {
            muted = !muted;
            if (muted) audio->MuteBgm(true);
            else audio->PlayBgm(tracks.title);
            kl::log::Info("{}", muted ? "music muted" : "music back");
        }
        if (input.GetKeyDown(kl::Key::Up)) ChangeVolume(*audio, 0.1f);
        if (input.GetKeyDown(kl::Key::Down)) ChangeVolume(*audio, -0.1f);
        if (input.GetKeyDown(kl::Key::Space)) audio->PlaySe(tracks.click);
        if (input.GetKeyDown(kl::Key::Escape)) runtime.Quit();
    });
}

}  // namespace

int main(int, char**) {
    try {
        kl::Boot boot;
        if (!boot.LoadScene()) return 1;
        kl::Runtime& runtime = boot.GetRuntime();
        kl::Assets& assets = runtime.GetAssets();
        Tracks tracks{assets.Load<kl::AudioClip>("sounds/title.ogg"), assets.Load<kl::AudioClip>("sounds/result.ogg"),
                      assets.Load<kl::AudioClip>("sounds/click.wav")};
        auto keys = ListenToKeys(runtime, tracks);
        runtime.StepFrame();  // the scene's first frame
        if (kl::AudioManager::Instance == nullptr) {
            kl::log::Error("kitline-sound: scene.json gives no AudioManager, so there is nothing to hear");
            return 1;
        }
        kl::AudioManager::Instance->PlayBgm(tracks.title);
        runtime.Run();
    } catch (const std::exception& e) {
        kl::log::Error("kitline-sound stops: {}", e.what());
        return 1;
    }
    return 0;
}
