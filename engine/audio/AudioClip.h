#pragma once
// A sound decoded into memory, ready for the mixer's channels. Clips are shared: sources
// hold them by shared_ptr and compare them by identity, so "the same clip" means the same
// loaded object, and no clip at all is a null pointer.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace kl {

class AudioClip {
public:
    // Loads an OGG or WAV file. Logs the file and the reason and returns null when the file
    // cannot be read or the audio device is not available.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    // A clip of samples already in the device's format (AudioDevice::SampleFormat), such as
    // a video's sound track. Null when the device is not available or `samples` is empty.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Name() const { return name_; }
    // Length in seconds at the device's sample rate.
    float Length() const;
    Mix_Chunk* Chunk() const { return chunk_; }

    // Only Load makes clips: the key is private to it.
    class Key {
        friend class AudioClip;
        Key() = default;
    };
    AudioClip(Key, std::string name, Mix_Chunk* chunk) : name_(std::move(name)), chunk_(chunk) {}

private:
    std::string name_;
    Mix_Chunk* chunk_;
    std::vector<std::int16_t> samples_;  // what chunk_ plays, when the clip owns its samples
};

}  // namespace kl
