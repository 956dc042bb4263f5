#pragma once
// Stepwise routines: C++20 coroutines that run on a component. A routine runs to its first
// wait inside the call that starts it, resumes on the frame loop, ends with its component,
// and a fault inside it ends it and is logged.
//
//   kl::Routine Spinner::Blink() {
//       co_await kl::WaitSeconds(0.5f);
//       co_await kl::WaitUntil([this] { return ready; });
//   }
//   handle = StartRoutine(Blink());
#include "engine/routine/Wait.h"

#include <cstdint>
#include <exception>
#include <string>

namespace kl {

// Names a started routine; stays valid (and answers "not running") after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
public:
    struct promise_type {
        WaitCondition ready;   // the wait it sits on; empty while it runs
        bool waiting = false;
        std::exception_ptr fault;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { fault = std::current_exception(); }
        void Park(std::coroutine_handle<promise_type>, WaitCondition condition) {
            ready = std::move(condition);
            waiting = true;
        }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    // Hands the coroutine to the scheduler, which owns it from then on.
    std::coroutine_handle<promise_type> Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    std::coroutine_handle<promise_type> handle_;
};

// Waits until the routine named by `handle` has ended (at once when it already has).
WaitAwaiter WaitRoutine(RoutineHandle handle);

}  // namespace kl
