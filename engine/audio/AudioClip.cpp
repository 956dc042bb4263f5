#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/log/Log.h"

#include <SDL.h>

namespace kl {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    if (AudioDevice::Get() == nullptr) {
        log::Error("Audio clip {}: no audio device to load it for", file.string());
        return nullptr;
    }
    // The file is opened and closed here rather than handed to the mixer to close: on a file it
    // cannot decode, the mixer returns without freeing the stream it was given.
    SDL_RWops* stream = SDL_RWFromFile(file.c_str(), "rb");
    if (stream == nullptr) {
        log::Error("Audio clip {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = Mixer().LoadWAV_RW(stream, 0);
    SDL_RWclose(stream);
    if (chunk == nullptr) {
        log::Error("Audio clip {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key(), file.stem().string(), chunk);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples) {
    if (AudioDevice::Get() == nullptr || samples.empty()) return nullptr;
    auto* bytes = reinterpret_cast<Uint8*>(samples.data());
    Mix_Chunk* chunk = Mixer().QuickLoad_RAW(bytes, static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    if (chunk == nullptr) {
        log::Error("Audio clip {}: {}", name, Mix_GetError());
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(Key(), std::move(name), chunk);
    clip->samples_ = std::move(samples);  // a vector's move keeps its buffer where the chunk points
    return clip;
}

AudioClip::~AudioClip() { Mixer().FreeChunk(chunk_); }

float AudioClip::Length() const {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mixer().QuerySpec(&frequency, &format, &channels) == 0 || frequency == 0) return 0;
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return static_cast<float>(chunk_->alen) / static_cast<float>(bytesPerFrame * frequency);
}

}  // namespace kl
