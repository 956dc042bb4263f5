#pragma once
// The game's audio service: one music source that changes tracks and fades at a fixed
// music level, one source for one-shot sound effects, and the master volume, which the
// game handles as a linear value (the volume slider's) and the mixer takes in decibels.
// Its creation step runs before every other component's, so any of them may use it from
// their own creation step on.
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <limits>
#include <memory>

namespace kl {

class AudioClip;
class AudioMixer;
class AudioSource;
namespace content {
template <class T>
class Fields;
}

class AudioManager : public Component {
public:
    // The music source's volume while music plays.
    static constexpr float kBgmVolume = 0.2f;
    // Every linear volume at or below this (0 included) is -60 dB.
    static constexpr float kMinVolume = 0.001f;

    static void Describe(content::Fields<AudioManager>& f);

    AudioManager() = default;
    AudioManager(AudioSource* bgm, AudioSource* se, std::shared_ptr<AudioMixer> mixer, float fadeDuration = 0.4f);
    ~AudioManager() override;

    // Set when the component is created; stays for the session.
    inline static AudioManager* Instance = nullptr;

    int CreationOrder() const override { return std::numeric_limits<int>::min(); }
    void OnCreate() override { Instance = this; }

    // The decibel law of the master volume.
    static float VolumeToDecibels(float value);
    static float DecibelsToVolume(float level);

    // Sets the mixer's "MasterVolume" to the decibel level of the linear `value`.
    void SetVolume(float value);
    // The linear volume of the mixer's "MasterVolume"; 1 when the mixer does not have it.
    float GetVolume() const;

    // Switches the music to `bgm` at once and fades it up to the music level; the same
    // clip as now (none included) changes nothing.
    void PlayBgm(std::shared_ptr<AudioClip> bgm);
    // Plays `audioClip` once; sound effects overlap freely.
    void PlaySe(std::shared_ptr<AudioClip> audioClip);
    // Clears the music clip, and fades the music volume to 0 when `b`, else back to the
    // music level (which brings back no music by itself).
    void MuteBgm(bool b);

private:
    // Fades the music volume to `v`, replacing the fade it started last.
    void SetBgmVolume(float v);
    Tween FadeBgmVolume(float to);

    AudioSource* bgmAudioSource = nullptr;
    AudioSource* seAudioSource = nullptr;
    std::shared_ptr<AudioMixer> mainAudioMixer;
    Tween bgmVolumeTween;
    float bgmFadeDuration = 0.4f;
};

}  // namespace kl
