#pragma once
// What a routine or a task can wait for. Every wait is a condition that the scheduler
// tests once a frame, in the frame's routine phase, on the main thread.
//
// Name a condition that captures objects by value before awaiting it:
//     auto ended = [tween] { return !tween.IsActive(); };
//     co_await kl::WaitUntil(ended);
// g++ 12 destroys a lambda written inside the co_await expression twice, which is harmless
// for captured pointers and references but frees captured objects too early.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace kl {

using WaitCondition = std::function<bool()>;

// The awaiter behind every wait: `ready` is tested at once (when `testAtOnce`), then once
// a frame. The coroutine's promise decides where the waiting coroutine is parked.
//
// A condition that throws while the coroutine waits ends the wait, and the fault is raised
// where the coroutine waits, so it ends that routine or task as a fault in its own body
// would; the scheduler and everything else it resumes go on.
struct WaitAwaiter {
    WaitAwaiter(WaitCondition ready, bool testAtOnce, std::function<void()> begin = {})
        : ready(std::move(ready)), testAtOnce(testAtOnce), begin(std::move(begin)) {}

    WaitCondition ready;
    bool testAtOnce = false;
    // Runs when the wait begins (a time or frame count is fixed then, not when made).
    std::function<void()> begin;
    std::exception_ptr fault;

    bool await_ready() const { return testAtOnce && ready(); }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> handle) {
        if (begin) begin();
        // This awaiter lives in the coroutine's frame for as long as the coroutine waits.
        handle.promise().Park(handle, [this, test = std::move(ready)] {
            try {
                return test();
            } catch (...) {
                fault = std::current_exception();
                return true;
            }
        });
    }
    void await_resume() const {
        if (fault) std::rethrow_exception(fault);
    }
};

// Resumes in the next frame's routine phase.
WaitAwaiter NextFrame();
// Waits `frames` frames (at least one).
WaitAwaiter WaitFrames(int frames);
// Waits `seconds` of scaled game time, counted from when the wait begins; stands still
// while the time scale is 0.
WaitAwaiter WaitSeconds(float seconds);
// Scaled milliseconds, for tasks.
WaitAwaiter Delay(int milliseconds);
// The condition is tested at once and then once a frame.
WaitAwaiter WaitUntil(WaitCondition condition);
WaitAwaiter WaitWhile(WaitCondition condition);

}  // namespace kl
