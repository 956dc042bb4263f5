#pragma once
// The root of the last stage. Reaching the goal there does not clear the stage at once:
// the whole stage fades out and the ending video plays on the video overlay, and the stage
// counts as cleared only when the video has ended. Until then the stage controller's rules
// for a running play hold: the rope stays under control, and a spike or the return button
// still ends the run as a failure (the video then plays on to its end, and no success
// follows). The developer key does nothing here.
//
// An ending clip that fails, or is not prepared within kPrepareLimit seconds of game time,
// is passed over: the stage clears as it would after the video, so the run never stays
// open for ever. Releasing the stage while its video plays stops the video and hides the
// overlay.
#include "game/stage/StageController.h"

#include <memory>
#include <string>

namespace kl {

class VideoClip;

class LastStageController : public StageController {
public:
    static constexpr float kStageFadeSeconds = 2;
    static constexpr float kPrepareLimit = 10;

    static void Describe(content::Fields<LastStageController>& f);

    // The base Init, then the ending video is prepared from the moment the stage is loaded.
    void Init() override;

    // The ending routine: waits for the clip, plays it, and clears the stage at its end.
    Routine StartVideoTransition();

    bool VideoStarted() const { return videoStarted; }

protected:
    void OnFrame() override {}
    void OnRescue() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<VideoClip> clip;
    // A network address of the ending video; nothing reads it (the video comes from clip).
    std::string videoUrl;
    bool videoStarted = false;
    bool videoPlaying_ = false;
    RoutineHandle videoRoutine_;
};

}  // namespace kl
