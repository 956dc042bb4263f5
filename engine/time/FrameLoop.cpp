/*
 * Keeps a list of callbacks per phase and runs each list in the order it was added, after the
 * clock has moved on to the new frame.
 */
#include "engine/time/FrameLoop.h"

namespace kl {

void FrameLoop::Add(Phase phase, std::function<void()> work) {
    phases_[static_cast<int>(phase)].push_back(std::move(work));
}

void FrameLoop::Run(Phase phase) {
    for (auto& work : phases_[static_cast<int>(phase)]) work();
}

void FrameLoop::RunFrame(float unscaledDelta) {
    clock_.BeginFrame(unscaledDelta);
    Run(Phase::Input);
    // The count is taken once per frame: 0.05 s owed gives two steps of 0.02 and leaves 0.01 for
    // later frames.
    for (int steps = clock_.TakeOwedPhysicsSteps(); steps > 0; --steps) {
        Run(Phase::PhysicsFirstFrame);
        Run(Phase::ComponentPhysics);
        Run(Phase::PhysicsWorld);
    }
    Run(Phase::FirstFrame);
    Run(Phase::Frame);
    Run(Phase::Routines);
    Run(Phase::Tweens);
    Run(Phase::LateFrame);
    Run(Phase::Destroy);
    Run(Phase::Render);
}

}  // namespace kl
