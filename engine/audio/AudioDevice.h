#pragma once
// The process's one audio output and its mixing channels. It opens on first use and stays
// open until the process ends, so a clip that outlives a run time (a test's, a tool's)
// never points into a closed device. Every playing sound is a voice on one channel; a
// voice knows the source that started it, so volumes can follow the source and its mixer.
#include "engine/scene/Object.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kl {

class AudioClip;
class AudioSource;

class AudioDevice {
public:
    // The open device, or null when none can be opened (logged the first time).
    static AudioDevice* Get();
    // The device if it is open already; never opens it (nothing sounds before it opened).
    static AudioDevice* IfOpen();

    struct VoiceId {
        int channel = -1;
        std::uint64_t serial = 0;
        bool Valid() const { return channel >= 0; }
    };
    struct Voice {
        Weak<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        bool oneShot = false;
        float scale = 1;  // the one-shot's own volume factor
    };

    // Starts `voice` on a free channel at `volume` (0 to 1); an invalid id when no channel
    // can be had.
    VoiceId Start(Voice voice, bool loop, float volume);
    bool IsActive(VoiceId id) const;
    void Halt(VoiceId id);
    void HaltAllOf(const AudioSource& source);
    void SetVolume(VoiceId id, float volume);
    // The volume the channel plays at, 0 to 1, as the device holds it.
    float AppliedVolume(VoiceId id) const;
    // Seconds of the voice's sound the device has mixed so far (its clock); 0 once it ended.
    double PlayedSeconds(VoiceId id) const;
    // The device's sample rate and channel count when it mixes signed 16-bit samples;
    // false for any other sample format.
    bool SampleFormat(int& rate, int& channels) const;

    // Sets each voice of `only` (null: of every source) to the source's current volume,
    // and silences voices whose source is gone.
    void ApplyVolumes(const AudioSource* only = nullptr);
    // Calls `visit` for each voice still sounding, in channel order; releases the clips
    // of channels that have fallen silent.
    void ForEachActive(const std::function<void(VoiceId, const Voice&)>& visit);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

private:
    AudioDevice() = default;
    static AudioDevice& Storage();
    bool Open();
    int FreeChannel();

    struct Channel {
        std::uint64_t serial = 0;
        Voice voice;
        // Bytes mixed for the voice, counted on the device's thread.
        std::shared_ptr<std::atomic<std::uint64_t>> played;
    };
    std::vector<Channel> channels_;
    std::uint64_t nextSerial_ = 1;
    bool tried_ = false;
    bool open_ = false;
};

}  // namespace kl
