#include "engine/time/Clock.h"

#include <algorithm>
#include <cmath>

namespace kl {

void Clock::BeginFrame(float unscaledDelta) {
    unscaledDelta_ = std::clamp(unscaledDelta, 0.0f, kMaxFrameDelta);
    delta_ = unscaledDelta_ * timeScale_;
    time_ += delta_;
    unscaledTime_ += unscaledDelta_;
    physicsOwed_ += delta_;
    ++frame_;
}

int Clock::TakeOwedPhysicsSteps() {
    // A small tolerance so that frames of exactly one step's length owe exactly one step
    // despite the rounding of repeated sums.
    int steps = static_cast<int>(std::floor((physicsOwed_ + 1e-7) / kPhysicsStep));
    if (steps > 0) physicsOwed_ = std::max(0.0, physicsOwed_ - steps * double(kPhysicsStep));
    return steps;
}

}  // namespace kl
