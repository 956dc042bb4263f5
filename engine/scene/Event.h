#pragma once
// Multicast callback fields. Handlers run in the order added, over a snapshot of the list,
// so a handler may add or remove handlers without disturbing the raise in progress.
//
//   kl::Event<bool> OnCompleteCallback;
//   stage.OnCompleteCallback.Add(kl::Bind(this, &MainGameUI::OnStageComplete));
//   stage.OnCompleteCallback.Remove(kl::Bind(this, &MainGameUI::OnStageComplete));
#include "engine/scene/Object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <vector>

namespace kl {

// A handler with an identity: the same object and member compare equal, and a handler made
// from a function object equals only its own copies.
template <class... Args>
class Callback {
public:
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, Callback>>>
    Callback(F function) : function_(std::move(function)), object_(nullptr) {
        std::uint64_t id = NextId();
        std::memcpy(member_.data(), &id, sizeof id);
    }

    // Bound to a member: a virtual member calls the override of the object's class. The
    // handler does nothing once the object has been destroyed.
    template <class T, class M>
    static Callback Member(T* object, M member) {
        static_assert(sizeof(M) <= sizeof(std::array<char, 16>));
        Callback cb;
        std::weak_ptr<const void> life;
        if constexpr (std::is_base_of_v<Object, T>) life = object->LifeToken();
        bool tracked = std::is_base_of_v<Object, T>;
        cb.function_ = [object, member, life, tracked](Args... args) {
            if (tracked && life.expired()) return;
            (object->*member)(args...);
        };
        cb.object_ = object;
        std::memcpy(cb.member_.data(), &member, sizeof(M));
        return cb;
    }

    void operator()(Args... args) const { function_(args...); }
    friend bool operator==(const Callback& a, const Callback& b) {
        return a.object_ == b.object_ && a.member_ == b.member_;
    }

private:
    Callback() = default;
    static std::uint64_t NextId() {
        static std::uint64_t next = 1;
        return next++;
    }
    std::function<void(Args...)> function_;
    const void* object_ = nullptr;
    std::array<char, 16> member_{};
};

template <class... Args>
class Event {
public:
    using Handler = Callback<Args...>;

    void Add(Handler handler) { handlers_.push_back(std::move(handler)); }
    // Removes the last matching handler; removing one that is absent does nothing.
    void Remove(const Handler& handler) {
        auto it = std::find(handlers_.rbegin(), handlers_.rend(), handler);
        if (it != handlers_.rend()) handlers_.erase(std::next(it).base());
    }
    bool Empty() const { return handlers_.empty(); }
    std::size_t Count() const { return handlers_.size(); }
    // Runs every handler when there is at least one.
    void Raise(Args... args) const {
        if (handlers_.empty()) return;
        auto snapshot = handlers_;
        for (const auto& handler : snapshot) handler(args...);
    }

private:
    std::vector<Handler> handlers_;
};

// A handler bound to `object`'s member `method`.
template <class T, class R, class C, class... A>
Callback<A...> Bind(T* object, R (C::*method)(A...)) {
    return Callback<A...>::Member(object, method);
}

}  // namespace kl
