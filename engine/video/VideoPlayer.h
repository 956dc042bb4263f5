#pragma once
// A component that plays a video clip (or a file named by address) into a render texture.
// Prepare opens and starts decoding the clip on a worker thread and returns at once; the
// clip is prepared once its first picture is decoded. Play starts it (preparing first when
// needed); it plays once to its end, where IsPlaying turns false, unless it loops.
//
// Prepared is seen from the frame after Prepare on (the player reads its decoder in its
// per-frame step); on the manual clock that step waits for the decoder, so tests see the
// same frames whatever the machine's speed.
//
// Its sound track plays through the audio source it is given (the content routes that
// source to the music's mixer, so the master volume and mute apply). The picture follows
// the sound's clock while the game runs in real time and the clip has sound; otherwise it
// advances by each frame's real duration, so on the manual clock of tests a run is exact.
//
// A clip that cannot be opened or decoded ends in the failed state, logged once with the
// file's name; it never blocks the frame.
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/video/VideoClip.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kl {

class AudioClip;
class AudioSource;
class VideoDecoder;
namespace content {
template <class T>
class Fields;
}

class VideoPlayer : public Component {
public:
    // "clip" a video file, "url" a file address used when no clip is set, "target" a render
    // texture file, "loop", "audioSource" the source its sound plays through.
    static void Describe(content::Fields<VideoPlayer>& f);

    VideoPlayer();
    ~VideoPlayer() override;

    const std::shared_ptr<VideoClip>& Clip() const { return clip; }
    // A different clip stops what plays.
    void SetClip(std::shared_ptr<VideoClip> c);
    const std::string& Url() const { return url; }
    void SetUrl(std::string address);

    // Where the pictures go; made to the clip's picture size on preparing when not set.
    const std::shared_ptr<RenderTexture>& TargetTexture() const { return target; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> t) { target = std::move(t); }
    void SetAudioSource(AudioSource* source) { audioSource = source; }
    bool IsLooping() const { return loop; }
    void SetLooping(bool looping) { loop = looping; }

    void Prepare();
    bool IsPrepared() const { return prepared_; }
    // Opening or decoding failed; cleared by the next Prepare.
    bool IsFailed() const { return failed_; }
    void Play();
    bool IsPlaying() const { return playing_; }
    // Stops playback and the decoding; the clip stays set and the last picture stays shown.
    void Stop();

    // Seconds into the clip.
    double Time() const { return time_; }
    // The video stream's length in seconds; 0 until prepared.
    double Length() const;
    // Pictures shown since Play, and the clip time of the one shown now.
    int PicturesShown() const { return picturesShown_; }
    double PictureTime() const { return pictureTime_; }

    void OnFrame() override;
    void OnDestroyed() override;

private:
    std::filesystem::path Source() const;
    bool ManualClock() const;
    // Reads the decoder's state: logs and ends a failure.
    void Poll();
    void Start();
    void Advance();
    void ShowDuePictures();
    void Finish();
    void StopSound();

    std::shared_ptr<VideoClip> clip;
    std::string url;
    std::shared_ptr<RenderTexture> target;
    bool loop = false;
    AudioSource* audioSource = nullptr;

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<AudioClip> sound_;
    bool prepared_ = false;
    bool failed_ = false;
    bool playing_ = false;
    bool started_ = false;
    double time_ = 0;
    int picturesShown_ = 0;
    double pictureTime_ = 0;
};

}  // namespace kl
