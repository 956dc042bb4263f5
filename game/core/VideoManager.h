#pragma once
// The scene's full-screen video overlay: a video player drawing into a render texture and
// an image showing that texture above every screen. A caller prepares a clip ahead, plays
// it once prepared, polls whether it still plays, and stops it. Play fades the overlay in
// over 1 s; Stop fades it out over 1 s and then hides it. Each starts by ending the fade
// still running, so a Play soon after a Stop is not hidden when the stop's fade ends.
//
// The content keeps the image's object inactive at start and lays the image over the whole
// canvas above every other, so, as a pointer target, it takes the pointer while shown.
#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace kl {

class RawImage;
class VideoClip;
class VideoPlayer;
namespace content {
template <class T>
class Fields;
}

class VideoManager : public Component {
public:
    static constexpr float kFadeDuration = 1.0f;

    static void Describe(content::Fields<VideoManager>& f);

    VideoManager() = default;
    VideoManager(VideoPlayer* player, RawImage* image) : videoPlayer(player), videoRawImage(image) {}
    ~VideoManager() override;

    // Set by the creation step; the last overlay created wins.
    inline static VideoManager* Instance = nullptr;

    // Makes the image show the player's render texture (one of the reference canvas's size
    // when the content gives the player none).
    void OnCreate() override;
    // Releases the player's render texture.
    void OnDestroyed() override;

    // Both return at once: the player prepares on its own.
    void Prepare(std::shared_ptr<VideoClip> clip);
    void Prepare(const std::string& url);
    bool IsPrepared() const;
    bool IsPlaying() const;
    // The clip could not be opened or decoded: it will never be prepared.
    bool IsFailed() const;

    void Play();
    void Stop();

private:
    void EndFade();

    VideoPlayer* videoPlayer = nullptr;
    RawImage* videoRawImage = nullptr;
};

}  // namespace kl
