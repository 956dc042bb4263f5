#pragma once
// The run time's audio system. Sources play on their own (engine/audio/AudioSource.h);
// this keeps what sounds in step with what the game set during the frame: after the late
// per-frame steps it applies every mixer's parameters to the voices routed through it and
// silences the voices of sources that are gone. It also lets tests see what is playing.
// It teaches the asset catalogue to load clips (OGG or WAV) and mixers (JSON), and the
// content the AudioSource component.
#include "engine/content/Registry.h"
#include "engine/scene/Scene.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kl {

class Assets;
class AudioClip;
class AudioSource;

class Audio {
public:
    Audio(Assets& assets, content::Registry& components);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Applies the current source volumes and mixer gains to everything that plays.
    void Sync();

    struct PlayingVoice {
        const AudioSource* source;
        std::shared_ptr<AudioClip> clip;
        bool oneShot;
        float volume;  // as the device plays it, 0 to 1
        std::uint64_t serial;  // grows with every start: a restart is a new voice
    };
    // Every sound playing now, in channel order.
    std::vector<PlayingVoice> Playing() const;
};

}  // namespace kl
