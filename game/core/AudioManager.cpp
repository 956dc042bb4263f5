#include "game/core/AudioManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace kl {
namespace {

const std::string kMasterVolume = "MasterVolume";

}  // namespace

void AudioManager::Describe(content::Fields<AudioManager>& f) {
    f.Ref("bgmAudioSource", &AudioManager::bgmAudioSource);
    f.Ref("seAudioSource", &AudioManager::seAudioSource);
    f.Asset("mainAudioMixer", &AudioManager::mainAudioMixer);
    f.Field("bgmFadeDuration", &AudioManager::bgmFadeDuration);
}

AudioManager::AudioManager(AudioSource* bgm, AudioSource* se, std::shared_ptr<AudioMixer> mixer, float fadeDuration)
    : bgmAudioSource(bgm), seAudioSource(se), mainAudioMixer(std::move(mixer)), bgmFadeDuration(fadeDuration) {}

// The scene lives for the session, so this runs only when the scene itself goes (at the
// end of the game, or of a test): the registration must not outlive the object.
AudioManager::~AudioManager() {
    if (Instance == this) Instance = nullptr;
}

float AudioManager::VolumeToDecibels(float value) { return 20.0f * std::log10(std::max(value, kMinVolume)); }

float AudioManager::DecibelsToVolume(float level) { return std::pow(10.0f, level / 20.0f); }

void AudioManager::SetVolume(float value) { mainAudioMixer->SetFloat(kMasterVolume, VolumeToDecibels(value)); }

float AudioManager::GetVolume() const {
    float level = 0;
    mainAudioMixer->GetFloat(kMasterVolume, level);
    return DecibelsToVolume(level);
}

void AudioManager::PlayBgm(std::shared_ptr<AudioClip> bgm) {
    if (bgmAudioSource->Clip() == bgm) return;
    bgmAudioSource->SetClip(std::move(bgm));
    // Not kept in bgmVolumeTween: a track change neither stops a running mute fade nor is
    // stopped by the next one.
    FadeBgmVolume(kBgmVolume);
    bgmAudioSource->Play();
}

void AudioManager::PlaySe(std::shared_ptr<AudioClip> audioClip) { seAudioSource->PlayOneShot(std::move(audioClip)); }

void AudioManager::MuteBgm(bool b) {
    bgmAudioSource->SetClip(nullptr);
    SetBgmVolume(b ? 0.0f : kBgmVolume);
}

void AudioManager::SetBgmVolume(float v) {
    bgmVolumeTween.Kill();
    bgmVolumeTween = FadeBgmVolume(v);
}

Tween AudioManager::FadeBgmVolume(float to) {
    AudioSource* source = bgmAudioSource;
    return GetScene().GetServices().tweens.To(
        *source, [source] { return source->Volume(); }, [source](float v) { source->SetVolume(v); }, to,
        bgmFadeDuration);
}

}  // namespace kl
