/*
 * Plays a clip by matching the decoder's picture times against a playback time. Prepare creates
 * the decoder, and OnFrame drives the rest: Poll reads its state, Start or Advance sets the time,
 * ShowDuePictures uploads the newest due picture, and Finish stops or loops. Play only raises a
 * flag, so playback begins in the first frame that finds the decoder ready. Stop is the common way
 * back to idle, used by Prepare, failures, clip changes and destruction.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Fields.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/video/VideoDecoder.h"

namespace kl {
namespace {

// A picture is due when the clock has reached its time, give or take the rounding of
// summed frame times.
constexpr double kTimeSlack = 1e-6;
// How long the manual clock waits for the worker before going on without it.
constexpr std::chrono::milliseconds kManualWait{5000};

// A failed query may have filled in part of the format, so it is reset to the defaults.
AudioFormat DeviceFormat(const AudioSource* source) {
    AudioFormat format;
    if (source == nullptr) return format;
    if (AudioDevice* device = AudioDevice::Get(); device == nullptr || !device->SampleFormat(format.rate, format.channels))
        format = {};
    return format;
}

}  // namespace

void VideoPlayer::Describe(content::Fields<VideoPlayer>& f) {
    f.Asset("clip", &VideoPlayer::clip);
    f.Field("url", &VideoPlayer::url);
    f.Asset("target", &VideoPlayer::target);
    f.Field("loop", &VideoPlayer::loop);
    f.Ref("audioSource", &VideoPlayer::audioSource);
}

// Defined here, where VideoDecoder is complete, because the unique_ptr to it must be able to
// delete it.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> c) {
    if (c == clip) return;
    Stop();
    clip = std::move(c);
}

// While a clip is set the address is not in use, so changing it leaves playback alone.
void VideoPlayer::SetUrl(std::string address) {
    if (address == url) return;
    if (!clip) Stop();
    url = std::move(address);
}

std::filesystem::path VideoPlayer::Source() const { return clip ? clip->File() : std::filesystem::path(url); }

bool VideoPlayer::ManualClock() const { return !GetScene().GetServices().clock.IsRealTime(); }

// The pictures are scaled to the target's size as it is now; without a target, 0 by 0 keeps the
// clip's own size.
void VideoPlayer::Prepare() {
    Stop();
    failed_ = false;
    std::filesystem::path file = Source();
    if (file.empty()) {
        log::Error("Video player on {}: no clip or address to prepare", GetNode().Name());
        failed_ = true;
        return;
    }
    int width = target ? target->Width() : 0;
    int height = target ? target->Height() : 0;
    decoder_ = std::make_unique<VideoDecoder>(file, width, height, DeviceFormat(audioSource));
}

double VideoPlayer::Length() const { return prepared_ && decoder_ ? decoder_->Length() : 0; }

// Prepare goes first because its Stop clears playing_.
void VideoPlayer::Play() {
    if (!decoder_) Prepare();
    if (failed_) return;
    playing_ = true;
    started_ = false;
    time_ = 0;
    picturesShown_ = 0;
}

// Destroying the decoder joins its worker. The failed flag, the picture count and the target are
// left as they were.
void VideoPlayer::Stop() {
    decoder_.reset();
    prepared_ = false;
    playing_ = false;
    started_ = false;
    time_ = 0;
    StopSound();
}

void VideoPlayer::OnFrame() {
    Poll();
    if (!playing_ || !prepared_) return;
    if (started_)
        Advance();
    else
        Start();
    ShowDuePictures();
    // Both conditions count: the last picture is taken before its display time is over, and the
    // sound's clock may reach the end while pictures still wait.
    if (decoder_->Finished() && time_ + kTimeSlack >= decoder_->Length()) Finish();
}

void VideoPlayer::OnDestroyed() { Stop(); }

void VideoPlayer::Poll() {
    if (!decoder_) return;
    if (!prepared_ && ManualClock()) decoder_->WaitUntilPrepared(kManualWait);
    VideoDecoder::State state = decoder_->GetState();
    prepared_ = state == VideoDecoder::State::Ready;
    if (state != VideoDecoder::State::Failed) return;
    // Logged before Stop, which destroys the decoder that holds the reason.
    log::Error("Video player: \"{}\" {}", Source().string(), decoder_->Error());
    Stop();
    failed_ = true;
}

void VideoPlayer::Start() {
    started_ = true;
    time_ = 0;
    // The texture is made here rather than in Prepare, since the clip's size is known only once
    // the decoder is ready.
    if (!target) target = std::make_shared<RenderTexture>(decoder_->Width(), decoder_->Height());
    std::vector<std::int16_t> samples = decoder_->TakeSamples();
    if (audioSource == nullptr || samples.empty()) return;
    sound_ = AudioClip::FromSamples(Source().stem().string(), std::move(samples));
    audioSource->SetClip(sound_);
    // Looping is left to Finish, which restarts picture and sound together.
    audioSource->SetLoop(false);
    audioSource->Play();
}

void VideoPlayer::Advance() {
    const Clock& clock = GetScene().GetServices().clock;
    // The source's time counts only while it still plays this clip's sound; if another clip took
    // it over, or the sound ended first, frame time carries on from the last value.
    bool soundRuns = sound_ && audioSource != nullptr && audioSource->Clip() == sound_ && audioSource->IsPlaying();
    if (clock.IsRealTime() && soundRuns)
        time_ = audioSource->PlaybackTime();
    else
        time_ += clock.UnscaledDeltaTime();
}

// Late pictures are skipped, not shown in a burst: at time 0.10 with pictures at 0.04, 0.08 and
// 0.12, the first two are taken, only 0.08 is uploaded, and the count rises by one.
void VideoPlayer::ShowDuePictures() {
    bool manual = ManualClock();
    VideoDecoder::Picture picture;
    bool due = false;
    for (;;) {
        if (manual) decoder_->WaitForPicture(kManualWait);
        auto next = decoder_->NextTime();
        if (!next || *next > time_ + kTimeSlack) break;
        due = decoder_->Pop(picture);
    }
    if (!due) return;
    ++picturesShown_;
    pictureTime_ = picture.time;
    target->Upload(GetScene().GetServices().renderer, picture.pixels.data(), decoder_->Pitch());
}

void VideoPlayer::Finish() {
    if (loop) {
        // Play resets the count, so it is carried over for the total to span all loops.
        int shown = picturesShown_;
        Prepare();
        Play();
        picturesShown_ = shown;
        return;
    }
    Stop();
}

void VideoPlayer::StopSound() {
    // The source is cleared only if it still holds this player's sound, so a clip set by someone
    // else stays.
    if (sound_ && audioSource != nullptr && audioSource->Clip() == sound_) audioSource->SetClip(nullptr);
    sound_.reset();
}

}  // namespace kl
