// The core services as a content file sets them up, read through the content loader.
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Loader.h"
#include "engine/runtime/Runtime.h"
#include "game/core/AudioManager.h"
#include "game/core/ConfigManager.h"
#include "game/core/CoreComponents.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

// Uses the audio service from its own creation step, listed before it in the file.
class EarlyAudioUser : public Component {
public:
    void OnCreate() override { sawAudio = AudioManager::Instance != nullptr; }
    bool sawAudio = false;
};

// The user node stands first so that file order alone would create it before the audio service.
// #bgm and #se point at nodes that come further down, as children of the node that names them. The
// music source starts at volume 0, so the level checked later has to come from the manager's fade.
constexpr const char* kScene = R"({ "nodes": [
  { "id": "user", "components": [ { "type": "EarlyAudioUser" } ] },
  { "id": "config", "components": [
      { "type": "ConfigManager", "fields": { "mainConfig": "config/MainConfig.json" } } ] },
  { "id": "audio", "components": [
      { "type": "AudioManager", "fields": { "bgmAudioSource": "#bgm", "seAudioSource": "#se",
          "mainAudioMixer": "audio/MainMixer.json", "bgmFadeDuration": 0.4 } } ],
    "children": [
      { "id": "bgm", "components": [
          { "type": "AudioSource", "fields": { "loop": true, "volume": 0, "output": "audio/MainMixer.json" } } ] },
      { "id": "se", "components": [
          { "type": "AudioSource", "fields": { "output": "audio/MainMixer.json" } } ] } ] } ] })";

TEST(CoreSceneTest, AContentSceneWiresTheConfigurationAndTheAudioService) {
    Runtime runtime;
    // Types and assets are registered before the parse, which looks up the names written in the
    // scene.
    RegisterCoreComponents(runtime.Components());
    RegisterCoreAssets(runtime.GetAssets());
    runtime.Components().Add<EarlyAudioUser>("EarlyAudioUser");
    content::Loader loader(runtime.Components(), &runtime.GetAssets());
    auto scene = loader.Parse(kScene, "core-scene.json");
    ASSERT_NE(scene, nullptr);
    runtime.GetScene().Instantiate(*scene, nullptr);

    EXPECT_TRUE(runtime.GetScene().FindFirst<EarlyAudioUser>()->sawAudio);
    ASSERT_NE(ConfigManager::Instance(), nullptr);
    EXPECT_TRUE(ConfigManager::Instance()->MainConfig().EnableBootLogo);
    ASSERT_NE(AudioManager::Instance, nullptr);

    AudioManager::Instance->PlayBgm(runtime.GetAssets().Load<AudioClip>("sounds/title.ogg"));
    AudioManager::Instance->PlaySe(runtime.GetAssets().Load<AudioClip>("sounds/clear.wav"));
    AudioManager::Instance->SetVolume(0.5f);
    // Long enough for the 0.4 s fade to end, so the music is at its full level of 0.2 when read.
    runtime.StepFrames(30);
    auto playing = runtime.GetScene().GetServices().audio.Playing();
    // The music was started first and is expected first; the effect must still be sounding after
    // the 30 frames.
    ASSERT_EQ(playing.size(), 2u);
    EXPECT_EQ(playing[0].clip->Name(), "title");
    // Music level times master volume: 0.2 * 0.5 = 0.1. The effect has no level of its own below
    // 1, so it shows the master's 0.5.
    EXPECT_NEAR(playing[0].volume, 0.2f * 0.5f, 1.0f / 128);
    EXPECT_EQ(playing[1].clip->Name(), "clear");
    EXPECT_NEAR(playing[1].volume, 0.5f, 1.0f / 128);
}

}  // namespace
}  // namespace kl
