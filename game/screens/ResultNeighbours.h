#pragma once
// What the result screen asks of the two screens around it, so that it depends on their
// few calls rather than on the whole classes: the stage flow (the stage-select screen) and
// the in-game screen that counted the run's stars.
namespace kl {

class StageFlow {
public:
    virtual ~StageFlow() = default;

    // Whether the stage after the current one exists and is unlocked.
    virtual bool IsNextStageAvailable() = 0;
    // Enters the next stage when it is available; otherwise does nothing.
    virtual void EnterNextStage() = 0;
    // Enters the current stage again.
    virtual void RestartStage() = 0;
    // Opens the stage-select screen; `skipTransition` opens it at once, without its fade.
    virtual void Open(bool skipTransition) = 0;
};

class RunStars {
public:
    virtual ~RunStars() = default;

    // The stars the last run earned.
    virtual int GetStarCount() = 0;
};

}  // namespace kl
