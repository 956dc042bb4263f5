#pragma once
// One frame of the run time, in this order (tests and game code rely on it):
//
//   1. Input        events of the window and devices are read
//   2. Physics      as many fixed steps as the scaled clock owes, none at time scale 0;
//                   each step: first-frame steps still owed, then every component's physics
//                   step, then the physics world (node poses pushed to bodies, the world
//                   step, body poses pulled back, the step's trigger contacts one at a time)
//   3. FirstFrame   first-frame steps of components created since
//   4. Frame        per-frame steps
//   5. Routines     routines and tasks whose wait is over resume; service request pumps
//   6. Tweens       tweens advance on scaled time
//   7. LateFrame    late per-frame steps
//   8. Destroy      deferred destroys are carried out
//   9. Render       the picture is drawn and presented
//
// Each library plugs its work into its phase; the loop itself knows none of them.
#include "engine/time/Clock.h"

#include <array>
#include <functional>
#include <vector>

namespace kl {

enum class Phase {
    Input,
    PhysicsFirstFrame,
    ComponentPhysics,
    PhysicsWorld,
    FirstFrame,
    Frame,
    Routines,
    Tweens,
    LateFrame,
    Destroy,
    Render,
    Count
};

class FrameLoop {
public:
    explicit FrameLoop(Clock& clock) : clock_(clock) {}

    void Add(Phase phase, std::function<void()> work);
    // Runs one frame that lasted `unscaledDelta` seconds of real time.
    void RunFrame(float unscaledDelta);

private:
    void Run(Phase phase);

    Clock& clock_;
    std::array<std::vector<std::function<void()>>, static_cast<int>(Phase::Count)> phases_;
};

}  // namespace kl
