#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

struct Stepper : Component {
    int steps = 0;
    void OnPhysicsStep() override { ++steps; }
};

TEST(ClockTest, PhysicsStepsFollowTheScaledClock) {
    Runtime runtime;
    Stepper& s = runtime.GetScene().CreateNode("s").Add<Stepper>();
    runtime.StepFrames(50, 0.02f);
    EXPECT_EQ(s.steps, 50);
    runtime.StepFrames(60, 1.0f / 60);  // one second at 60 fps owes 50 steps
    EXPECT_NEAR(s.steps, 100, 1);
    // At a time scale of 0 not one more step: a single stray step is the fault.
    int paused = s.steps;
    runtime.GetClock().SetTimeScale(0);
    runtime.StepFrames(30, 0.02f);
    EXPECT_EQ(s.steps, paused);
    runtime.GetClock().SetTimeScale(2);
    int before = s.steps;
    runtime.StepFrame(0.02f);
    EXPECT_EQ(s.steps - before, 2);
}

TEST(ClockTest, ScaledAndUnscaledTimes) {
    Runtime runtime;
    Clock& clock = runtime.GetClock();
    clock.SetTimeScale(0.5f);
    runtime.StepFrames(10, 0.1f);
    EXPECT_NEAR(clock.Time(), 0.5f, 1e-5f);
    EXPECT_NEAR(clock.UnscaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(clock.DeltaTime(), 0.05f, 1e-6f);
    EXPECT_EQ(clock.FrameCount(), 10);
    // The step length is not scaled; a scale changes how many steps a frame owes.
    EXPECT_FLOAT_EQ(clock.PhysicsStep(), 0.02f);
}

}  // namespace
}  // namespace kl
