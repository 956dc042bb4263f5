/*
 * Joins a video player to an image through a shared render texture and fades that image in and out
 * around playback. Creation wires the texture, so it has to come before the first Play. Play and
 * Stop both act on the image's colour and on its node's active state, which is why each clears the
 * image's running tweens first. The state queries simply pass on what the player reports.
 * Preparing and playing need both references set; only creation and destruction tolerate null
 * ones.
 */
#include "game/core/VideoManager.h"

#include "engine/content/Fields.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/ColorUtils.h"

namespace kl {
namespace {

// The overlay covers the reference canvas.
constexpr int kCanvasWidth = 540;
constexpr int kCanvasHeight = 960;

}  // namespace

void VideoManager::Describe(content::Fields<VideoManager>& f) {
    f.Ref("videoPlayer", &VideoManager::videoPlayer);
    f.Ref("videoRawImage", &VideoManager::videoRawImage);
}

// The scene lives for the session, so this runs only when the scene itself goes: the
// registration must not outlive the object.
VideoManager::~VideoManager() {
    if (Instance == this) Instance = nullptr;
}

void VideoManager::OnCreate() {
    Instance = this;
    // An image that already has a render texture keeps it, and the player is then left as the
    // content set it up.
    if (videoPlayer == nullptr || videoRawImage == nullptr || videoRawImage->GetRenderTexture()) return;
    if (!videoPlayer->TargetTexture())
        videoPlayer->SetTargetTexture(std::make_shared<RenderTexture>(kCanvasWidth, kCanvasHeight));
    // Image and player now share one texture, whether the content supplied it or the line above
    // made it.
    videoRawImage->SetRenderTexture(videoPlayer->TargetTexture());
}

void VideoManager::OnDestroyed() {
    if (videoPlayer != nullptr && videoPlayer->TargetTexture()) videoPlayer->TargetTexture()->Release();
}

void VideoManager::Prepare(std::shared_ptr<VideoClip> clip) {
    videoPlayer->SetClip(std::move(clip));
    videoPlayer->Prepare();
}

void VideoManager::Prepare(const std::string& url) {
    // Drops a clip left by the other overload, so that the url is the only source given to this
    // preparation.
    videoPlayer->SetClip(nullptr);
    videoPlayer->SetUrl(url);
    videoPlayer->Prepare();
}

bool VideoManager::IsPrepared() const { return videoPlayer->IsPrepared(); }

bool VideoManager::IsPlaying() const { return videoPlayer->IsPlaying(); }

bool VideoManager::IsFailed() const { return videoPlayer->IsFailed(); }

void VideoManager::Play() {
    EndFade();
    // The colour goes transparent before the node is activated, so the image cannot appear at the
    // alpha an earlier fade left behind.
    videoRawImage->SetColor(ColorUtils::ClearWhite);
    videoRawImage->GetNode().SetActive(true);
    GetScene().GetServices().tweens.Fade(*videoRawImage, 1, kFadeDuration).From(0);
    videoPlayer->Play();
}

void VideoManager::Stop() {
    EndFade();
    Node* imageObject = &videoRawImage->GetNode();
    // The fade starts from full opacity whatever the current alpha is. The node is deactivated
    // only on completion, so the overlay still takes the pointer during that second.
    GetScene().GetServices().tweens.Fade(*videoRawImage, 0, kFadeDuration).From(1).OnComplete([imageObject] {
        imageObject->SetActive(false);
    });
    // The player stops at once, while the image goes on fading for kFadeDuration.
    videoPlayer->Stop();
}

void VideoManager::EndFade() { GetScene().GetServices().tweens.KillAll(*videoRawImage); }

}  // namespace kl
