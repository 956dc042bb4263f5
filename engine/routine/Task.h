#pragma once
// Awaitable tasks for asynchronous work (loads, service calls, delays). A task starts at
// once and runs to its first wait inside the call; callers may await it or let it run on
// its own (`Forget`). A fault nobody awaited is written to the log when the task is gone.
//
//   kl::Task<int> LoadCount() { co_await kl::Delay(500); co_return 3; }
//   kl::Task<> Boot() { int n = co_await LoadCount(); ... }
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace kl {

namespace detail {
void ReportUnobservedFault(const std::exception_ptr& fault);

template <class T>
struct TaskState {
    bool done = false;
    bool observed = false;
    std::exception_ptr fault;
    std::coroutine_handle<> continuation;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    ~TaskState() {
        if (fault && !observed) ReportUnobservedFault(fault);
    }
};

template <class T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    void return_value(T v) { state->value = std::move(v); }
};
template <>
struct TaskPromiseBase<void> {
    std::shared_ptr<TaskState<void>> state = std::make_shared<TaskState<void>>();
    void return_void() {}
};

// Awaiting from a task continues as soon as the awaited task finishes; awaiting from a
// routine resumes on the frame loop, so a routine ended meanwhile is never resumed.
template <class T>
struct TaskAwaiter {
    std::shared_ptr<TaskState<T>> state;
    bool await_ready() const { return state->done; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) {
        h.promise().Park(h, [s = state] { return s->done; });
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        state->continuation = h;
    }
    T await_resume() {
        state->observed = true;
        if (state->fault) std::rethrow_exception(state->fault);
        if constexpr (!std::is_void_v<T>) return std::move(*state->value);
    }
};
}  // namespace detail

template <class T = void>
class Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        Task get_return_object() { return Task(this->state); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Finish {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto state = h.promise().state;
                    state->done = true;
                    auto next = state->continuation;
                    h.destroy();  // the frame ends here; the state outlives it
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Finish{};
        }
        void unhandled_exception() { this->state->fault = std::current_exception(); }
        // A frame destroyed before it finished (its scheduler went while it waited) can never
        // resume the task that awaits it, so that one goes too, and so on up the chain.
        ~promise_type() {
            if (!this->state->done && this->state->continuation) this->state->continuation.destroy();
        }
        void Park(std::coroutine_handle<promise_type> h, WaitCondition ready) {
            Scheduler::Current().Park(h, std::move(ready));
        }
    };

    bool IsDone() const { return state_->done; }
    bool IsFaulted() const { return state_->fault != nullptr; }
    // Lets the task run on its own; a fault in it is logged as unobserved.
    void Forget() { state_.reset(); }

    auto operator co_await() const { return detail::TaskAwaiter<T>{state_}; }

private:
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TaskState<T>> state_;
};

}  // namespace kl
