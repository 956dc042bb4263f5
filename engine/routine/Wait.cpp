/*
 * Builds the awaiters for frames, time, conditions and other routines. Frame and time waits share
 * their limit between two lambdas: one sets it when the wait begins, the other compares the clock
 * with it on each test. Those waits and WaitRoutine need a current scheduler when they are made.
 */
#include "engine/routine/Wait.h"

#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <memory>

namespace kl {

WaitAwaiter NextFrame() { return WaitFrames(1); }

WaitAwaiter WaitFrames(int frames) {
    const Clock& clock = Scheduler::Current().GetClock();
    auto last = std::make_shared<std::int64_t>(0);
    std::int64_t count = std::max(1, frames);
    // No test at once, since the limit is still 0 until begin has run. WaitFrames(3) begun at
    // frame 10 is over at frame 13.
    return {[&clock, last] { return clock.FrameCount() >= *last; }, false,
            [&clock, last, count] { *last = clock.FrameCount() + count; }};
}

WaitAwaiter WaitSeconds(float seconds) {
    const Clock& clock = Scheduler::Current().GetClock();
    auto end = std::make_shared<double>(0);
    // A small tolerance so that 25 frames of 0.02 s make exactly half a second.
    return {[&clock, end] { return clock.TimeExact() + 1e-6 >= *end; }, false,
            [&clock, end, seconds] { *end = clock.TimeExact() + seconds; }};
}

WaitAwaiter Delay(int milliseconds) { return WaitSeconds(milliseconds / 1000.0f); }

WaitAwaiter WaitUntil(WaitCondition condition) { return {std::move(condition), true, {}}; }

WaitAwaiter WaitWhile(WaitCondition condition) {
    return {[c = std::move(condition)] { return !c(); }, true, {}};
}

// A handle with id 0 counts as ended, because ids start at 1.
WaitAwaiter WaitRoutine(RoutineHandle handle) {
    Scheduler& scheduler = Scheduler::Current();
    return {[&scheduler, handle] { return !scheduler.IsRunning(handle); }, true, {}};
}

}  // namespace kl
