#pragma once
// One stage played from its template, as the stage loader starts it: instantiate, Init,
// then OnBeginCallback. Frames are a fixed 1/60 s of game time, whatever the wall clock
// does, so a run is the same every time it is given the same input.
#include "engine/runtime/Runtime.h"
#include "engine/scene/Math.h"

#include <memory>
#include <optional>
#include <string>

namespace kl {

class StageController;

struct StageOutcome {
    std::string kind = "none";  // "goal", "death" or "none"
    long frame = -1;            // the frame it came in, counted from 0
    float time = 0;             // the game time it came at
};

class StageRun {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    // The content's components must be registered with `runtime` already.
    explicit StageRun(Runtime& runtime);

    // Reads the template (a path under content/, or any file), adds the camera, and starts
    // the stage. False, after a log line, when the file gives no stage.
    bool Start(const std::string& stageFile);

    // Runs one frame with these axes on top of the keyboard's.
    void Frame(Vec2 axes);
    long FrameCount() const { return frames_; }
    // The keyboard's axes (and the replay's) as the last frame read them.
    Vec2 Axes() const;

    const StageOutcome& Outcome() const { return outcome_; }
    bool Ended() const;
    Vec2 ManPosition() const;
    StageController& Controller() const { return *controller_; }

    // The run as one JSON line: stage, outcome, frame and time of the outcome, the man.
    std::string Summary(const std::string& stageName) const;

private:
    void AddCamera();
    void OnComplete(bool success);

    Runtime& runtime_;
    StageController* controller_ = nullptr;
    StageOutcome outcome_;
    long frames_ = 0;
    bool inFrame_ = false;
};

// Registers the components a stage template may hold: the engine's and the stage's own.
void RegisterStageContent(Runtime& runtime);

}  // namespace kl
