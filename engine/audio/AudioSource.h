#pragma once
// A component that plays clips. Its own clip plays with Play (from the start, looping or
// not) until Stop, a change of clip, or the end of the clip; one-shots of any clip play on
// top and overlap freely. Everything it plays sounds at its volume times the gain of the
// mixer it routes to (none: straight out), and follows changes of either.
#include "engine/audio/AudioDevice.h"
#include "engine/scene/Component.h"

#include <memory>

namespace kl {

class AudioClip;
class AudioMixer;
namespace content {
template <class T>
class Fields;
}

class AudioSource : public Component {
public:
    // "clip" and "output" are paths under content/, "volume" 0 to 1, "loop" read at Play.
    static void Describe(content::Fields<AudioSource>& f);

    const std::shared_ptr<AudioClip>& Clip() const { return clip; }
    // A different clip (none included) stops the playing one; the same clip changes nothing.
    void SetClip(std::shared_ptr<AudioClip> newClip);

    float Volume() const { return volume; }
    // Clamped to 0..1; applies at once to everything this source is playing.
    void SetVolume(float newVolume);

    // Read when playback starts.
    bool Loop() const { return loop; }
    void SetLoop(bool on) { loop = on; }

    const std::shared_ptr<AudioMixer>& Output() const { return output; }
    void SetOutput(std::shared_ptr<AudioMixer> mixer);

    // Plays the clip from its start, restarting it when it plays; nothing without a clip.
    void Play();
    void Stop();
    // True while the source's own clip sounds (one-shots do not count).
    bool IsPlaying() const;
    // Seconds of the own clip the device has played since Play; 0 when it does not sound.
    double PlaybackTime() const;
    // Plays `clip` once at `volumeScale` times the source's volume, beside whatever plays.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);

    // The device volume for a sound of this source at `scale`: scale × volume × mixer gain.
    float VoiceVolume(float scale) const;

    void OnDestroyed() override;

private:
    void ApplyVolume();

    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    std::shared_ptr<AudioMixer> output;
    AudioDevice::VoiceId main_;
};

}  // namespace kl
