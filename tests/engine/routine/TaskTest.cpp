/*
 * Checks how tasks wait, finish, fail and are freed while a Runtime steps its frames. A task parks
 * on a delay, a number of frames or a condition, and stepping with a fixed frame time decides in
 * which frame it goes on. Faults in forgotten tasks are read from the captured log.
 */
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/routine/Task.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kl {
namespace {

Task<int> Later(int value, int ms) {
    co_await Delay(ms);
    co_return value;
}

// `out` is a reference kept in the task's frame, so the vector must outlive the task.
Task<> Chain(std::vector<int>& out) {
    out.push_back(co_await Later(1, 100));
    co_await WaitFrames(2);
    out.push_back(2);
}

Task<> Fails() {
    co_await NextFrame();
    throw std::runtime_error("lost");
}

// Counts the frames of a chain of tasks still alive: each holds one.
struct FrameAlive {
    explicit FrameAlive(int& alive) : alive(alive) { ++alive; }
    ~FrameAlive() { --alive; }
    int& alive;
};

Task<> NeverEnds(int& alive) {
    FrameAlive held(alive);
    co_await WaitUntil([] { return false; });
}

Task<> AwaitsOneThatNeverEnds(int& alive) {
    FrameAlive held(alive);
    co_await NeverEnds(alive);
}

TEST(TaskTest, AChainStillWaitingWhenTheRunTimeGoesIsFreedWholeNotJustItsInnermostTask) {
    // Declared outside the block because the destructors of the waiting tasks still write to it
    // while the runtime goes down.
    int alive = 0;
    {
        Runtime runtime;
        AwaitsOneThatNeverEnds(alive).Forget();
        runtime.StepFrames(2);
        EXPECT_EQ(alive, 2);
    }
    EXPECT_EQ(alive, 0);
}

TEST(TaskTest, DelaysInScaledMillisecondsAndFramesThenContinues) {
    Runtime runtime;
    std::vector<int> out;
    Task<> t = Chain(out);
    runtime.StepFrames(4, 0.02f);  // 80 ms
    EXPECT_TRUE(out.empty());
    // The fifth frame brings the total to 100 ms, so the delay ends and 1 is pushed within this
    // step.
    runtime.StepFrame(0.02f);
    EXPECT_EQ(out, (std::vector<int>{1}));
    runtime.StepFrames(2, 0.02f);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    EXPECT_TRUE(t.IsDone());
}

TEST(TaskTest, TimeScaleZeroStopsDelays) {
    Runtime runtime;
    runtime.GetClock().SetTimeScale(0);
    Task<int> t = Later(5, 20);
    // These 200 ms count for nothing at scale zero; afterwards a single 20 ms frame is enough to
    // end the delay.
    runtime.StepFrames(10, 0.02f);
    EXPECT_FALSE(t.IsDone());
    runtime.GetClock().SetTimeScale(1);
    runtime.StepFrame(0.02f);
    EXPECT_TRUE(t.IsDone());
}

TEST(TaskTest, ForgottenFaultIsReportedAsUnobserved) {
    log::Capture capture;
    Runtime runtime;
    Fails().Forget();
    runtime.StepFrame(0.02f);
    EXPECT_TRUE(capture.Has(log::Level::Error, "unobserved task fault: lost"));
}

// A task's wait condition that throws ends that task as a fault in its body would; the
// tasks parked beside it go on.
TEST(TaskTest, AWaitConditionThatThrowsFaultsOnlyItsTask) {
    log::Capture capture;
    Runtime runtime;
    int tests = 0;
    // The counter is a parameter because the captures of a coroutine lambda live in the lambda
    // object and not in the coroutine's frame.
    auto brittle = [](int& tests) -> Task<> {
        co_await WaitUntil([&tests] {
            // The first test returns false so that the task goes on waiting; the second one
            // throws.
            if (++tests > 1) throw std::runtime_error("condition broke");
            return false;
        });
    };
    Task<> broken = brittle(tests);
    Task<int> healthy = Later(3, 40);
    runtime.StepFrames(2, 0.02f);
    EXPECT_TRUE(broken.IsDone());
    EXPECT_TRUE(broken.IsFaulted());
    EXPECT_TRUE(healthy.IsDone());
    // The fault is reported when the task is given up, even though it ended earlier.
    broken.Forget();
    EXPECT_TRUE(capture.Has(log::Level::Error, "unobserved task fault: condition broke"));
}

TEST(TaskTest, RoutineCanAwaitATask) {
    Runtime runtime;
    struct Host : Component {
        int got = 0;
        Routine Run() { got = co_await Later(7, 40); }
    };
    Host& host = runtime.GetScene().CreateNode("h").Add<Host>();
    host.StartRoutine(host.Run());
    // Three frames make 60 ms, one frame more than the 40 ms delay needs.
    runtime.StepFrames(3, 0.02f);
    EXPECT_EQ(host.got, 7);
}

}  // namespace
}  // namespace kl
