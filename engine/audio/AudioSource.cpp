/*
 * Turns a component's clip, volume, loop flag and mixer into voices on the shared device. main_
 * identifies only the voice of the source's own clip; one-shots are found again through the source
 * pointer stored in their voice. Playing may open the device, while stopping, querying and volume
 * changes use it only if it is open already.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/content/Fields.h"

#include <algorithm>

namespace kl {

void AudioSource::Describe(content::Fields<AudioSource>& f) {
    f.Asset("clip", &AudioSource::clip);
    f.Field("volume", &AudioSource::volume, 0, 1);
    f.Field("loop", &AudioSource::loop);
    f.Asset("output", &AudioSource::output);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> newClip) {
    if (newClip == clip) return;
    Stop();
    clip = std::move(newClip);
}

void AudioSource::SetVolume(float newVolume) {
    volume = std::clamp(newVolume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetOutput(std::shared_ptr<AudioMixer> mixer) {
    output = std::move(mixer);
    ApplyVolume();
}

void AudioSource::Play() {
    // Comes before the checks, so the old sound ends even when there is no clip to start.
    Stop();
    AudioDevice* device = AudioDevice::Get();
    if (device == nullptr || !clip) return;
    main_ = device->Start({this, clip, false, 1}, loop, VoiceVolume(1));
}

void AudioSource::Stop() {
    if (!main_.Valid()) return;
    // If the clip already ended and its channel was reused, the stale id leaves the newer sound
    // alone.
    if (AudioDevice* device = AudioDevice::IfOpen()) device->Halt(main_);
    main_ = {};
}

double AudioSource::PlaybackTime() const {
    AudioDevice* device = AudioDevice::IfOpen();
    return device != nullptr ? device->PlayedSeconds(main_) : 0;
}

bool AudioSource::IsPlaying() const {
    AudioDevice* device = AudioDevice::IfOpen();
    return device != nullptr && device->IsActive(main_);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    AudioDevice* device = AudioDevice::Get();
    if (device == nullptr || !clip) return;
    // The scale is stored in the voice so that later volume changes can recompute its level.
    device->Start({this, std::move(clip), true, volumeScale}, false, VoiceVolume(volumeScale));
}

float AudioSource::VoiceVolume(float scale) const {
    // A scale of 0.5, volume 0.8 and a mixer at -20 dB (gain 0.1) give 0.04.
    return scale * volume * (output ? output->Gain() : 1.0f);
}

void AudioSource::ApplyVolume() {
    if (AudioDevice* device = AudioDevice::IfOpen()) device->ApplyVolumes(this);
}

void AudioSource::OnDestroyed() {
    if (AudioDevice* device = AudioDevice::IfOpen()) device->HaltAllOf(*this);
    main_ = {};
}

}  // namespace kl
