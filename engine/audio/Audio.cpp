/*
 * Registers the loaders and components for audio, then passes volume updates and voice queries on
 * to the audio device. Both go through IfOpen, so without a device Sync does nothing and Playing
 * returns an empty list.
 */
#include "engine/audio/Audio.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"

namespace kl {

Audio::Audio(Assets& assets, content::Registry& components) {
    assets.RegisterLoader<AudioClip>(&AudioClip::Load);
    assets.RegisterLoader<AudioMixer>(&AudioMixer::Load);
    RegisterAudioComponents(components);
}

void Audio::Sync() {
    if (AudioDevice* device = AudioDevice::IfOpen()) device->ApplyVolumes();
}

std::vector<Audio::PlayingVoice> Audio::Playing() const {
    std::vector<PlayingVoice> out;
    AudioDevice* device = AudioDevice::IfOpen();
    if (device == nullptr) return out;
    // The list is filled during this call, so a voice that starts later is not in it.
    device->ForEachActive([&](AudioDevice::VoiceId id, const AudioDevice::Voice& voice) {
        out.push_back({voice.source.Get(), voice.clip, voice.oneShot, device->AppliedVolume(id), id.serial});
    });
    return out;
}

}  // namespace kl
