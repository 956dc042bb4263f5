#pragma once
// The splash sequence: shows its items one after the other in the splash image on its own
// node, stills and video clips; the boot screen plays it. A run sets up a click source on
// the splash object for its length; a click counts for the frame it came in (the flag is
// cleared after the frame's routines), and only while an item that allows it checks for it:
// during a still's hold or a video's playback.
//
// A video item whose clip cannot be loaded, fails, or is not prepared within kPrepareLimit
// seconds is passed over with a log line, so the sequence always ends. Each clip is loaded
// only when its turn comes and released, with the player's render target, as soon as it
// ends, so at most one splash clip is held at a time.
#include "engine/assets/LoadHandle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/screens/FadeTextureInfo.h"

#include <vector>

namespace kl {

class Button;
class RawImage;
class VideoClip;
class VideoPlayer;

class FadeTextureStream : public Component {
public:
    static constexpr float kPrepareLimit = 10;

    // "videoPlayer"; the items come from the FadeTextureItem components below the node.
    static void Describe(content::Fields<FadeTextureStream>& f);

    FadeTextureStream() = default;
    FadeTextureStream(std::vector<FadeTextureInfo> items, VideoPlayer* player)
        : fadeTextures(std::move(items)), videoPlayer(player) {}

    // Hides the splash image; reads the content's items when none were given.
    void OnCreate() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

    void Play() { StartRoutine(CoPlay()); }
    Routine CoPlay();
    bool IsPlaying() const { return isPlaying; }

private:
    void BeginRun();
    void EndRun();
    void ShowItem(const FadeTextureInfo& item);
    // The clip of a video item handed to the player and prepared; false, after a log line,
    // when it will not play.
    bool ClipReady(const std::string& key);
    void ReleaseClip();
    bool Skipping(const FadeTextureInfo& item) const { return isInput && item.allowSkip; }
    void OnSplashClicked() { isInput = true; }
    void EndClicks();

    std::vector<FadeTextureInfo> fadeTextures;
    bool isPlaying = false;
    VideoPlayer* videoPlayer = nullptr;

    bool isInput = false;
    Weak<Button> clickSource_;
    RawImage* image_ = nullptr;
    AssetLoad<VideoClip> clipLoad_;
};

}  // namespace kl
