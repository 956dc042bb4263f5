/*
 * Turns the goal's event into a longer ending: OnRescue fades the stage and starts a routine that
 * waits for the clip, plays it and only then reports success. Ended() stays false all that time,
 * so a death or a quit can settle the run first, and videoStarted is what keeps a second goal
 * contact out. Init has to run before, since it requests the clip and, through the base class,
 * hooks OnRescue to the goals.
 */
#include "game/stage/LastStageController.h"

#include "engine/content/Fields.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/video/VideoClip.h"
#include "game/core/AudioManager.h"
#include "game/core/VideoManager.h"

namespace kl {

void LastStageController::Describe(content::Fields<LastStageController>& f) {
    f.Base<StageController>();
    f.Asset("clip", &LastStageController::clip);
    f.Field("videoUrl", &LastStageController::videoUrl);
}

void LastStageController::Init() {
    StageController::Init();
    videoStarted = false;
    if (VideoManager::Instance == nullptr) {
        log::Warn("Last stage {}: there is no video overlay; the stage clears without its video", GetNode().Label());
        return;
    }
    VideoManager::Instance->Prepare(clip);
}

void LastStageController::OnRescue() {
    if (Ended() || videoStarted) return;
    Tweens& tweens = GetTweens();
    for (SpriteRenderer* sprite : GetNode().FindAllInChildren<SpriteRenderer>())
        tweens.Fade(*sprite, 0, kStageFadeSeconds);
    videoRoutine_ = StartRoutine(StartVideoTransition());
}

Routine LastStageController::StartVideoTransition() {
    videoStarted = true;
    VideoManager* video = VideoManager::Instance;
    const Clock& clock = GetScene().GetServices().clock;
    // Counted from the rescue, not from Init: begun at game time 25, the wait gives up at 35,
    // whatever time the clip already had during play.
    const float giveUpAt = clock.Time() + kPrepareLimit;
    auto settled = [video, &clock, giveUpAt] {
        // A missing overlay counts as settled, so the wait ends and the branch below clears the
        // stage without a video.
        return video == nullptr || video->IsPrepared() || video->IsFailed() || clock.Time() >= giveUpAt;
    };
    co_await WaitUntil(settled);

    if (video != nullptr && video->IsPrepared()) {
        OnLastStageVideoStart.Raise();
        if (AudioManager::Instance != nullptr) AudioManager::Instance->MuteBgm(true);
        video->Play();
        videoPlaying_ = true;
        auto playing = [video] { return video->IsPlaying(); };
        co_await WaitWhile(playing);
        video->Stop();
        videoPlaying_ = false;
    } else {
        log::Warn("Last stage {}: the ending video could not be played; the stage clears without it",
                  GetNode().Label());
    }
    if (!Ended()) {
        OnCompleteCallback.Raise(true);
        SetEnded(true);
    }
}

void LastStageController::OnDestroyed() {
    StageController::OnDestroyed();
    if (!videoPlaying_) return;
    // Stopped before the video, so that the routine cannot take the halted playback for the clip's
    // end and report a clear for a stage being released.
    StopRoutine(videoRoutine_);
    videoPlaying_ = false;
    if (VideoManager::Instance != nullptr) VideoManager::Instance->Stop();
}

}  // namespace kl
