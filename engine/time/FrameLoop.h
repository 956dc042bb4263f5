#pragma once
// One frame of the run time, in this order (tests and game code rely on it); Runtime::StepFrame
// in engine/runtime/Runtime.cpp is this list written as code:
//
//   1. Input        events of the window and devices are read
//   2. Physics      as many fixed steps as the scaled clock owes, none at time scale 0;
//                   each step: first-frame steps still owed, then every component's physics
//                   step, then the physics world (node poses pushed to bodies, the world
//                   step, body poses pulled back, the step's trigger contacts one at a time)
//   3. FirstFrame   first-frame steps of components created since
//   4. Frame        per-frame steps, then the after-frame tick
//   5. Routines     finished asset loads wake their routines, routines and tasks whose wait
//                   is over resume, then the game's service pumps run
//   6. Tweens       tweens advance on scaled time
//   7. LateFrame    late per-frame steps, then sound volumes follow their sources
//   8. Destroy      deferred destroys are carried out
//   9. Render       the picture is drawn and presented
//
// A Tick is one of the points where work from outside the run time joins the frame: the
// after-frame tick and the service pumps.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace kl {

class Tick {
public:
    // An entry of the tick: it runs while this handle lives, and not once it is gone or
    // reset. Either side may go first.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&&) noexcept = default;
        Subscription& operator=(Subscription&& other) noexcept;
        ~Subscription() { Reset(); }
        void Reset();
        bool Active() const { return !entries_.expired(); }

    private:
        friend class Tick;
        struct Entries;
        Subscription(std::weak_ptr<Entries> entries, std::uint64_t id) : entries_(std::move(entries)), id_(id) {}
        std::weak_ptr<Entries> entries_;
        std::uint64_t id_ = 0;
    };

    Tick();
    ~Tick();
    Tick(const Tick&) = delete;
    Tick& operator=(const Tick&) = delete;

    // Entries run in the order added. One added while the tick runs first runs at the next;
    // one removed while it runs does not run after that.
    [[nodiscard]] Subscription Add(std::function<void()> work);
    void Run();
    std::size_t Count() const;

private:
    std::shared_ptr<Subscription::Entries> entries_;
};

}  // namespace kl
