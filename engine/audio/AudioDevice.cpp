/*
 * Opens the process's SDL_mixer output once and keeps a table of voices in which index i is mixer
 * channel i. Start picks a channel, sets its volume, plays the clip and stamps the slot with a
 * fresh serial; the returned id pairs channel and serial. Calls that take an id check it through
 * IsActive first, so an id whose sound has ended, or whose channel plays something newer, does
 * nothing or reads as 0.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace kl {
namespace {

// FreeChannel doubles this when all are busy: 16, 32, 64, 128, then 256, which lands exactly on
// the limit below.
constexpr int kFirstChannels = 16;
// One-shots overlap freely, but not without end: past this many at once a new one is
// dropped with a warning rather than growing the mixer for ever.
constexpr int kMaxChannels = 256;

// A volume that is not a number (a stored "nan" read back as the master volume) is silence.
int ToMixVolume(float volume) {
    if (!(volume > 0)) return 0;
    // MIX_MAX_VOLUME is 128, so 0.5 becomes 64 and 0.3 becomes 38; a one-shot scaled above 1 stops
    // at 128.
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer calls this on its own thread for every block of a channel's sound it mixes.
void CountPlayed(int, void*, int length, void* counter) {
    // Atomic because PlayedSeconds reads the count from another thread; the block itself is left
    // unchanged.
    static_cast<std::atomic<std::uint64_t>*>(counter)->fetch_add(static_cast<std::uint64_t>(length));
}

}  // namespace

AudioDevice& AudioDevice::Storage() {
    static AudioDevice device;
    return device;
}

AudioDevice* AudioDevice::Get() {
    AudioDevice& device = Storage();
    if (!device.tried_) {
        // Set before opening, so a failed attempt is not repeated or logged again: later calls
        // return null.
        device.tried_ = true;
        device.open_ = device.Open();
    }
    return IfOpen();
}

AudioDevice* AudioDevice::IfOpen() {
    AudioDevice& device = Storage();
    return device.open_ ? &device : nullptr;
}

bool AudioDevice::Open() {
    // Must come first: Mixer() throws when the library cannot be loaded.
    if (MixerLibrary::Load() == nullptr) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::Error("Audio device: SDL audio could not start: {}", SDL_GetError());
        return false;
    }
    Mixer().Init(MIX_INIT_OGG);
    if (Mixer().OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log::Error("Audio device: could not be opened: {}", SDL_GetError());
        // Undone here because open_ stays false after a failure and the destructor then skips its
        // own teardown.
        Mixer().Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    channels_.resize(static_cast<std::size_t>(Mixer().AllocateChannels(kFirstChannels)));
    return true;
}

AudioDevice::~AudioDevice() {
    if (!open_) return;
    // Channel -1 means all of them. They fall silent before the clips go, and the clips go before
    // the device closes, since a last reference dropped here frees its chunk through the mixer.
    Mixer().HaltChannel(-1);
    channels_.clear();
    Mixer().CloseAudio();
    Mixer().Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Takes the lowest silent channel, or doubles the table and returns the first new one: with 16
// busy it grows to 32 and returns 16. Gives -1 at the limit or when the mixer adds none.
int AudioDevice::FreeChannel() {
    for (std::size_t i = 0; i < channels_.size(); ++i)
        if (Mixer().Playing(static_cast<int>(i)) == 0) return static_cast<int>(i);
    if (channels_.size() >= kMaxChannels) return -1;
    std::size_t first = channels_.size();
    channels_.resize(static_cast<std::size_t>(Mixer().AllocateChannels(static_cast<int>(first * 2))));
    return channels_.size() > first ? static_cast<int>(first) : -1;
}

AudioDevice::VoiceId AudioDevice::Start(Voice voice, bool loop, float volume) {
    if (!voice.clip) return {};
    int channel = FreeChannel();
    if (channel < 0) {
        log::Warn("Audio device: all {} channels busy, {} not played", channels_.size(), voice.clip->Name());
        return {};
    }
    // Set before playing, or the first block could sound at the level the channel's previous voice
    // left. In the next call -1 repeats without end and 0 plays once.
    Mixer().Volume(channel, ToMixVolume(volume));
    if (Mixer().PlayChannel(channel, voice.clip->Chunk(), loop ? -1 : 0) < 0) {
        log::Warn("Audio device: {} could not be played: {}", voice.clip->Name(), SDL_GetError());
        return {};
    }
    Channel& slot = channels_[static_cast<std::size_t>(channel)];
    // A new serial makes ids of the channel's earlier voices inactive.
    slot.serial = nextSerial_++;
    slot.voice = std::move(voice);
    // The mixer drops a channel's effects when its sound ends, before the channel is used
    // again, so the counter the slot holds outlives every call into it.
    slot.played = std::make_shared<std::atomic<std::uint64_t>>(0);
    Mixer().RegisterEffect(channel, &CountPlayed, nullptr, slot.played.get());
    return {channel, slot.serial};
}

// If channel 3 held serial 5 and now plays serial 9, the id {3, 5} is inactive although the
// channel sounds.
bool AudioDevice::IsActive(VoiceId id) const {
    if (!id.Valid() || id.channel >= static_cast<int>(channels_.size())) return false;
    return channels_[static_cast<std::size_t>(id.channel)].serial == id.serial && Mixer().Playing(id.channel) != 0;
}

void AudioDevice::Halt(VoiceId id) {
    if (!IsActive(id)) return;
    Mixer().HaltChannel(id.channel);
    channels_[static_cast<std::size_t>(id.channel)].voice = {};
}

// Matches by source rather than id, so it also reaches one-shots, whose ids AudioSource does not
// keep.
void AudioDevice::HaltAllOf(const AudioSource& source) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        if (channels_[i].voice.source.Get() != &source) continue;
        Mixer().HaltChannel(static_cast<int>(i));
        channels_[i].voice = {};
    }
}

void AudioDevice::SetVolume(VoiceId id, float volume) {
    if (IsActive(id)) Mixer().Volume(id.channel, ToMixVolume(volume));
}

double AudioDevice::PlayedSeconds(VoiceId id) const {
    int rate = 0;
    int channels = 0;
    if (!IsActive(id) || !SampleFormat(rate, channels)) return 0;
    const auto& played = channels_[static_cast<std::size_t>(id.channel)].played;
    if (!played) return 0;
    // At 44100 Hz in stereo a second is 176400 bytes, so 88200 bytes give 0.5. A looping voice
    // counts on through its repeats.
    return static_cast<double>(played->load()) / (static_cast<double>(rate) * channels * sizeof(std::int16_t));
}

bool AudioDevice::SampleFormat(int& rate, int& channels) const {
    Uint16 format = 0;
    if (!open_ || Mixer().QuerySpec(&rate, &format, &channels) == 0) return false;
    return format == AUDIO_S16SYS && rate > 0 && channels > 0;
}

float AudioDevice::AppliedVolume(VoiceId id) const {
    if (!IsActive(id)) return 0;
    // Volume -1 asks for the level without changing it.
    return static_cast<float>(Mixer().Volume(id.channel, -1)) / MIX_MAX_VOLUME;
}

// Voices without a source are halted even when `only` names another source. Halt empties the slot
// `voice` refers to, so nothing may read it afterwards.
void AudioDevice::ApplyVolumes(const AudioSource* only) {
    ForEachActive([&](VoiceId id, const Voice& voice) {
        const AudioSource* source = voice.source.Get();
        if (source == nullptr)
            Halt(id);
        else if (only == nullptr || only == source)
            SetVolume(id, source->VoiceVolume(voice.scale));
    });
}

// `visit` gets a reference into channels_, so it must not start a voice: that could grow the
// vector and move the slot.
void AudioDevice::ForEachActive(const std::function<void(VoiceId, const Voice&)>& visit) {
    for (std::size_t i = 0; i < channels_.size(); ++i) {
        VoiceId id{static_cast<int>(i), channels_[i].serial};
        if (IsActive(id))
            visit(id, channels_[i].voice);
        else
            channels_[i].voice = {};
    }
}

}  // namespace kl
