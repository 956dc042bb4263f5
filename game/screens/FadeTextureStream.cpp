/*
 * Runs the splash as one routine: BeginRun enables the image and adds a click source, the items
 * follow in list order, and EndRun undoes both and drops the flag that IsPlaying reports. Stills
 * are timed by summing frame times, while a video is followed through the player's own position.
 * Clicks reach the routine through one flag, set by the button's event and cleared in the late
 * frame step. An item with neither a clip nor a picture passes without a wait.
 */
#include "game/screens/FadeTextureStream.h"

#include "engine/assets/Assets.h"
#include "engine/content/Fields.h"
#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/ColorUtils.h"

namespace kl {

void FadeTextureItem::Describe(content::Fields<FadeTextureItem>& f) {
    // The fields are the record's, reached through the item.
    f.Asset<Sprite>("texture", &FadeTextureItem::texture);
    f.Asset<RenderTexture>("renderTexture", &FadeTextureItem::renderTexture);
    f.Field<std::string>("videoPath", &FadeTextureItem::videoPath);
    f.Field<float>("fadeInTime", &FadeTextureItem::fadeInTime);
    f.Field<float>("duration", &FadeTextureItem::duration);
    f.Field<float>("fadeOutTime", &FadeTextureItem::fadeOutTime);
    f.Field<bool>("allowSkip", &FadeTextureItem::allowSkip);
}

void FadeTextureStream::Describe(content::Fields<FadeTextureStream>& f) {
    f.Ref("videoPlayer", &FadeTextureStream::videoPlayer);
}

void FadeTextureStream::OnCreate() {
    image_ = Get<RawImage>();
    if (image_ == nullptr) log::Error("Splash on node {} has no RawImage to show its items in", GetNode().Label());
    else image_->SetEnabled(false);
    // Items given through the constructor win; the child nodes are read only when the list is
    // empty.
    if (!fadeTextures.empty()) return;
    for (FadeTextureItem* item : GetNode().FindAllInChildren<FadeTextureItem>()) fadeTextures.push_back(item->Info());
}

// The clicked flag lasts for the frame it came in: cleared once the frame's routines ran.
void FadeTextureStream::OnLateFrame() { isInput = false; }

// A splash destroyed in mid-run does not reach EndRun, so its click source is taken down here.
// After a finished run the weak handle is empty and the call does nothing.
void FadeTextureStream::OnDestroyed() { EndClicks(); }

Routine FadeTextureStream::CoPlay() {
    BeginRun();
    Tweens& tweens = GetScene().GetServices().tweens;
    const Clock& clock = GetScene().GetServices().clock;
    for (std::size_t i = 0; i < fadeTextures.size(); ++i) {
        const FadeTextureInfo item = fadeTextures[i];  // a copy: the routine outlives no list change
        ShowItem(item);
        // The clip key is tested first, so an item with both a key and a picture is treated as a
        // video.
        if (!item.videoPath.empty()) {
            clipLoad_ = GetScene().GetServices().assets.LoadAsync<VideoClip>(item.videoPath);
            co_await clipLoad_;
            if (!clipLoad_.Succeeded()) {
                log::Warn("Splash: the clip \"{}\" could not be loaded and is passed over", item.videoPath);
                continue;
            }
            videoPlayer->SetClip(clipLoad_.Result());
            videoPlayer->Prepare();
            // The limit is measured in unscaled time, so a paused or slowed game cannot stretch
            // it: preparation begun at 4 s is given up at 14 s.
            const float giveUpAt = clock.UnscaledTime() + kPrepareLimit;
            VideoPlayer* player = videoPlayer;
            auto settled = [player, &clock, giveUpAt] {
                return player->IsPrepared() || player->IsFailed() || clock.UnscaledTime() >= giveUpAt;
            };
            co_await WaitUntil(settled);
            if (!ClipReady(item.videoPath)) continue;
            // This fade is not awaited, so the clip already plays while the image appears.
            tweens.Fade(*image_, 1, item.fadeInTime);
            videoPlayer->Play();
            while (videoPlayer->IsPlaying()) {
                co_await NextFrame();
                double remaining = videoPlayer->Length() - videoPlayer->Time();
                // The fade-out starts early enough to finish with the clip: for an 8 s clip and a
                // 0.5 s fade, once the position passes 7.5 s. An allowed click starts the same
                // fade sooner.
                if (remaining < item.fadeOutTime || Skipping(item)) {
                    Tween fadeOut = tweens.Fade(*image_, 0, item.fadeOutTime);
                    // The clip goes on playing under the fade; the Stop after it is what ends the
                    // loop.
                    co_await WaitForTween(fadeOut);
                    videoPlayer->Stop();
                }
            }
            videoPlayer->Stop();
            ReleaseClip();
        } else if (item.HasTexture()) {
            Tween fadeIn = tweens.Fade(*image_, 1, item.fadeInTime);
            co_await WaitForTween(fadeIn);
            float elapsed = 0;
            // The hold is counted from the end of the fade-in, so with the default times an
            // unskipped still takes about 0.5 + 3 + 0.5 = 4 s.
            while (!Skipping(item)) {
                co_await NextFrame();
                elapsed += clock.DeltaTime();
                if (elapsed > item.duration) break;
            }
            Tween fadeOut = tweens.Fade(*image_, 0, item.fadeOutTime);
            co_await WaitForTween(fadeOut);
        }
    }
    EndRun();
}

void FadeTextureStream::BeginRun() {
    isPlaying = true;
    Button& source = GetNode().Add<Button>();
    clickSource_ = Weak<Button>(&source);
    // Cleared so that an earlier click cannot skip the first item.
    isInput = false;
    source.OnClick.Add(Bind(this, &FadeTextureStream::OnSplashClicked));
    if (image_ == nullptr) return;
    image_->SetEnabled(true);
    image_->SetColor(ColorUtils::ClearWhite);
}

void FadeTextureStream::EndRun() {
    isPlaying = false;
    EndClicks();
    if (image_ != nullptr) image_->SetEnabled(false);
}

void FadeTextureStream::EndClicks() {
    Button* source = clickSource_.Get();
    if (source == nullptr) return;
    source->OnClick.Remove(Bind(this, &FadeTextureStream::OnSplashClicked));
    GetScene().Destroy(*source);
    clickSource_ = {};
}

void FadeTextureStream::ShowItem(const FadeTextureInfo& item) {
    if (image_ == nullptr) return;
    image_->SetSprite(item.texture);
    // Both sources are set for each item, even to null, so nothing of the item before stays on the
    // image.
    image_->SetRenderTexture(item.renderTexture);
}

bool FadeTextureStream::ClipReady(const std::string& key) {
    // The wait also ends on failure or timeout, so only the prepared state decides whether the
    // clip plays.
    if (videoPlayer->IsPrepared()) return true;
    log::Warn("Splash: the clip \"{}\" could not be prepared and is passed over", key);
    videoPlayer->Stop();
    ReleaseClip();
    return false;
}

void FadeTextureStream::ReleaseClip() {
    if (videoPlayer->TargetTexture()) videoPlayer->TargetTexture()->Release();
    // The player drops the clip before the load handle is released, so it is not left holding a
    // clip whose load has been given back.
    videoPlayer->SetClip(nullptr);
    GetScene().GetServices().assets.Release(clipLoad_);
    clipLoad_ = {};
}

}  // namespace kl
