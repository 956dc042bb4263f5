#include "engine/audio/AudioClip.h"

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace kl {

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    if (AudioDevice::Get() == nullptr) {
        log::Error("Audio clip {}: no audio device to load it for", file.string());
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (chunk == nullptr) {
        log::Error("Audio clip {}: {}", file.string(), Mix_GetError());
        return nullptr;
    }
    return std::make_shared<AudioClip>(Key(), file.stem().string(), chunk);
}

AudioClip::~AudioClip() { Mix_FreeChunk(chunk_); }

float AudioClip::Length() const {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency == 0) return 0;
    int bytesPerFrame = SDL_AUDIO_BITSIZE(format) / 8 * channels;
    return static_cast<float>(chunk_->alen) / static_cast<float>(bytesPerFrame * frequency);
}

}  // namespace kl
