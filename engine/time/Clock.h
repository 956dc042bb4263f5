#pragma once
// The game clock. The frame loop feeds it each frame's real duration; everything the game
// times (tweens, routines, physics, the run timer) reads the scaled values, so a time
// scale of 0 stands the game still while the unscaled values keep counting.
#include <cstdint>

namespace kl {

class Clock {
public:
    // Length of one physics step in seconds. A platform setting: the game never changes it.
    static constexpr float kPhysicsStep = 0.02f;
    // A frame longer than this (a stall, a debugger) counts as this long, so the physics
    // does not try to catch up with seconds of steps at once.
    static constexpr float kMaxFrameDelta = 0.25f;

    // Starts a frame that lasted `unscaledDelta` seconds of real time.
    void BeginFrame(float unscaledDelta);
    // How many physics steps the scaled clock owes this frame; counts them as taken.
    int TakeOwedPhysicsSteps();

    float DeltaTime() const { return delta_; }
    float UnscaledDeltaTime() const { return unscaledDelta_; }
    float Time() const { return static_cast<float>(time_); }
    double TimeExact() const { return time_; }
    float UnscaledTime() const { return static_cast<float>(unscaledTime_); }
    float PhysicsStep() const { return kPhysicsStep; }
    std::int64_t FrameCount() const { return frame_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // True while frames follow real time (the game's own loop), false on the manual clock
    // of tests and tools, where a frame lasts whatever the caller says.
    bool IsRealTime() const { return realTime_; }
    void SetRealTime(bool realTime) { realTime_ = realTime; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    float delta_ = 0;
    float unscaledDelta_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    double physicsOwed_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 60;
    bool realTime_ = false;
    std::int64_t frame_ = 0;
};

}  // namespace kl
