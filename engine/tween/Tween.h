#pragma once
// A handle naming one tween or sequence. It is small and copyable, and it stays safe to
// use after the tween has ended, or after the tween system is gone: it then answers "not
// active" and its operations do nothing.
//
//   kl::Tween fall = tweens.MoveAxis(man, kl::Axis::Y, -12, 3).SetRelative().SetEase(kl::Ease::InOutSine);
//   co_await kl::WaitForTween(fall);
//
// Setting up (ease, loops, start value, relative) is meant for right after creation,
// before the tween's first frame. The start value is read when the tween first plays,
// unless From gave it. A sequence has no ease of its own: each of its tweens has one.
// Tweens appended to a sequence are controlled through the sequence: their own Kill and
// Restart do nothing, and their loops are ignored.
#include "engine/routine/Wait.h"
#include "engine/scene/Math.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <memory>

namespace kl {

struct TweenRecord;

class Tween {
public:
    static constexpr int kForever = -1;

    Tween() = default;

    // Names a tween, which may have ended since.
    explicit operator bool() const { return named_; }
    // Neither completed nor killed, and every target still exists.
    bool IsActive() const;
    bool IsDone() const { return !IsActive(); }

    // Ends the tween where it stands, or first jumps to its end and runs its completion
    // callback when `complete` is set.
    void Kill(bool complete = false) const;
    // Back to the beginning with the start values it read, written at once; it goes on
    // playing from there. Does nothing once it has ended.
    void Restart() const;

    Tween& SetEase(Ease ease);
    // How many times it plays, each time from its start values; kForever loops until killed.
    Tween& SetLoops(int cycles);
    // The start value, written at once. One float for a float, an alpha or one axis.
    Tween& From(float value);
    Tween& From(Vec3 value);
    // Ends at the start value plus the value given at creation.
    Tween& SetRelative(bool relative = true);
    // Runs once when it completes (also through Kill(true)), never when killed or when its
    // target is destroyed. Replaces an earlier callback.
    Tween& OnComplete(std::function<void()> callback);
    // For a sequence that has not played yet: plays `tween` after those appended before.
    // `tween` must not have played or been appended elsewhere.
    Tween& Append(Tween tween);

private:
    friend class Tweens;
    explicit Tween(std::weak_ptr<TweenRecord> record) : record_(std::move(record)), named_(true) {}
    std::shared_ptr<TweenRecord> Playing() const;

    std::weak_ptr<TweenRecord> record_;
    bool named_ = false;
};

// A routine's wait for a tween to complete or be killed. Routines resume before tweens
// advance, so a routine resumes in the frame after the one in which its tween ended.
WaitAwaiter WaitForTween(Tween tween);

}  // namespace kl
