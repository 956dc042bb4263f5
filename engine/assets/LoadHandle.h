#pragma once
// The handle of an asynchronous load or instantiation. It completes on a later frame, in the
// frame's routine phase, never inside the call that started it. A routine or a task awaits
// it and gets the result (empty on failure or release):
//
//   kl::Weak<kl::Node> stage = co_await assets.InstantiateAsync("Stage_12", parent);
//   std::shared_ptr<Atlas> flags = co_await assets.LoadAsync<Atlas>("flags");
#include "engine/routine/Wait.h"
#include "engine/scene/Node.h"

#include <coroutine>
#include <memory>
#include <string>

namespace kl {

enum class LoadStatus { Pending, Succeeded, Failed, Released };

namespace detail {
template <class R>
struct LoadState {
    LoadStatus status = LoadStatus::Pending;
    R result{};
    std::string error;
};
}  // namespace detail

template <class R>
class LoadHandle {
public:
    LoadHandle() = default;

    // Names a load that has been started and not released; copies share the load, so a
    // release through any of them leaves none valid.
    bool IsValid() const { return state_ && state_->status != LoadStatus::Released; }
    LoadStatus Status() const { return state_ ? state_->status : LoadStatus::Failed; }
    // Succeeded, failed or released: nothing more will happen.
    bool IsDone() const { return Status() != LoadStatus::Pending; }
    bool Succeeded() const { return Status() == LoadStatus::Succeeded; }
    R Result() const { return state_ ? state_->result : R{}; }
    std::string Error() const { return state_ ? state_->error : "empty handle"; }

    struct Awaiter {
        std::shared_ptr<detail::LoadState<R>> state;
        bool Done() const { return !state || state->status != LoadStatus::Pending; }
        bool await_ready() const { return Done(); }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> h) {
            h.promise().Park(h, [s = state] { return s->status != LoadStatus::Pending; });
        }
        R await_resume() const { return state ? state->result : R{}; }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    friend class Assets;
    explicit LoadHandle(std::shared_ptr<detail::LoadState<R>> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::LoadState<R>> state_;
};

template <class T>
using AssetLoad = LoadHandle<std::shared_ptr<T>>;
using InstanceLoad = LoadHandle<Weak<Node>>;

}  // namespace kl
