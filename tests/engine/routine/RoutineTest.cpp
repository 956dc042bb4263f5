/*
 * Drives coroutine routines by stepping a Runtime by hand and checks at which frame each wait lets
 * go. StartRoutine runs a body up to its first real suspension, and later frames resume it once
 * its wait is met. The Host component supplies the bodies and holds what they leave behind: a log,
 * a tick count and a flag that the tests flip between frames. A routine ends by returning, by
 * being stopped, by throwing, or with its component.
 */
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kl {
namespace {

struct Host : Component {
    std::vector<std::string> log;
    bool flag = false;

    // Passes through a frame wait, a timed wait and a condition in turn, logging after each, so
    // the last log entry tells where the routine is parked.
    Routine Waits() {
        log.push_back("start");
        co_await NextFrame();
        log.push_back("next frame");
        co_await WaitSeconds(0.1f);
        log.push_back("after 0.1 s");
        co_await WaitUntil([this] { return flag; });
        log.push_back("flag");
    }
    Routine Faulty() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    // Takes the handle by value, so the coroutine frame keeps its own copy across the suspension.
    Routine WaitsFor(RoutineHandle other) {
        co_await WaitRoutine(other);
        log.push_back("other ended");
    }
    int ticks = 0;
};

class RoutineTest : public testing::Test {
protected:
    Runtime runtime;
    // Must stay below runtime: members are initialised in declaration order, and this initialiser
    // already uses the scene.
    Host& host = runtime.GetScene().CreateNode("host").Add<Host>();
    static constexpr float kFrame = 0.02f;
};

TEST_F(RoutineTest, RunsToItsFirstWaitInsideStartThenResumesPerFrame) {
    RoutineHandle h = host.StartRoutine(host.Waits());
    EXPECT_EQ(host.log, (std::vector<std::string>{"start"}));
    runtime.StepFrame(kFrame);
    EXPECT_EQ(host.log.back(), "next frame");
    runtime.StepFrames(4, kFrame);  // 0.08 s into the 0.1 s wait
    EXPECT_EQ(host.log.back(), "next frame");
    // The fifth frame brings the wait to 5 x 0.02 = 0.1 s; after four it stood at 0.08 s.
    runtime.StepFrame(kFrame);
    EXPECT_EQ(host.log.back(), "after 0.1 s");
    runtime.StepFrames(3, kFrame);
    EXPECT_TRUE(runtime.Routines().IsRunning(h));
    host.flag = true;
    runtime.StepFrame(kFrame);
    EXPECT_EQ(host.log.back(), "flag");
    EXPECT_FALSE(runtime.Routines().IsRunning(h));
    host.StopRoutine(h);  // stopping a finished routine does nothing
}

TEST_F(RoutineTest, WaitUntilAlreadyTrueDoesNotSuspend) {
    host.flag = true;
    // A static function with a reference parameter keeps the host in the coroutine frame. The
    // condition then captures a reference to an object that outlives the wait.
    struct Local {
        static Routine Run(Host& h) {
            co_await WaitUntil([&h] { return h.flag; });
            h.log.push_back("through");
        }
    };
    host.StartRoutine(Local::Run(host));
    EXPECT_EQ(host.log, (std::vector<std::string>{"through"}));
}

TEST_F(RoutineTest, WaitWhileHoldsUntilTheConditionFails) {
    struct Local {
        static Routine Run(Host& h) {
            co_await WaitWhile([&h] { return !h.flag; });
            h.log.push_back("released");
        }
    };
    host.StartRoutine(Local::Run(host));
    runtime.StepFrames(3, kFrame);
    EXPECT_TRUE(host.log.empty());
    host.flag = true;
    runtime.StepFrame(kFrame);
    EXPECT_EQ(host.log, (std::vector<std::string>{"released"}));
}

// Fifty frames at scale 0 add nothing to the 0.1 s wait, so it still needs five full frames
// afterwards. The flag is set from the start, so the last wait passes within that fifth frame.
TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaits) {
    host.flag = true;
    host.StartRoutine(host.Waits());
    runtime.StepFrame(kFrame);
    runtime.GetClock().SetTimeScale(0);
    runtime.StepFrames(50, kFrame);
    EXPECT_EQ(host.log.back(), "next frame");
    runtime.GetClock().SetTimeScale(1);
    runtime.StepFrames(5, kFrame);
    EXPECT_EQ(host.log.back(), "flag");
}

TEST_F(RoutineTest, StopEndsItAndItEndsWithItsComponent) {
    RoutineHandle h = host.StartRoutine(host.Forever());
    runtime.StepFrames(3, kFrame);
    // One tick ran inside StartRoutine and three more in the frames; the count must then stay at 4
    // after the stop.
    EXPECT_EQ(host.ticks, 4);
    host.StopRoutine(h);
    runtime.StepFrames(3, kFrame);
    EXPECT_EQ(host.ticks, 4);

    RoutineHandle again = host.StartRoutine(host.Forever());
    // Destruction takes effect during the following frame, so the routine is checked after a step.
    // The host reference is dead from then on.
    runtime.GetScene().Destroy(host.GetNode());
    runtime.StepFrame(kFrame);
    EXPECT_FALSE(runtime.Routines().IsRunning(again));
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitsForAnotherRoutine) {
    RoutineHandle inner = host.StartRoutine(host.Forever());
    host.StartRoutine(host.WaitsFor(inner));
    runtime.StepFrames(2, kFrame);
    EXPECT_TRUE(host.log.empty());
    // A stopped routine counts as ended for those waiting on it; the waiter notices in the next
    // frame.
    host.StopRoutine(inner);
    runtime.StepFrame(kFrame);
    EXPECT_EQ(host.log, (std::vector<std::string>{"other ended"}));
}

TEST_F(RoutineTest, FaultEndsTheRoutineAndIsLoggedAtErrorLevel) {
    // The capture has to exist before the routine throws, since it is what the logged error is
    // read from.
    log::Capture capture;
    RoutineHandle h = host.StartRoutine(host.Faulty());
    runtime.StepFrame(kFrame);
    EXPECT_FALSE(runtime.Routines().IsRunning(h));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "boom"));
}

TEST_F(RoutineTest, AWaitConditionThatThrowsEndsOnlyItsRoutine) {
    log::Capture capture;
    int tests = 0;
    // The counter comes in as a parameter, not a lambda capture: parameters are kept in the
    // coroutine frame, while captures would stay in the closure object.
    auto brittle = [](int& tests) -> Routine {
        co_await WaitUntil([&tests] {
            if (++tests > 1) throw std::runtime_error("condition broke");
            return false;
        });
    };
    RoutineHandle h = host.StartRoutine(brittle(tests));
    host.StartRoutine(host.Forever());
    runtime.StepFrame(kFrame);
    runtime.StepFrame(kFrame);
    EXPECT_FALSE(runtime.Routines().IsRunning(h));
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "condition broke"));
    // The condition is false at the start (tests = 1) and throws in the first frame (tests = 2).
    // The neighbour still ticks once at its start and once in both frames, giving 3.
    EXPECT_EQ(host.ticks, 3);
}

}  // namespace
}  // namespace kl
