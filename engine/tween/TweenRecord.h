#pragma once
// The state of one tween or sequence, shared between the tween system, which owns it while
// it plays, and the handles that name it. Internal to the tween library.
//
// Time within one cycle runs from 0 to the cycle's length. A single tween's cycle is its
// duration; a sequence's is the sum of its tweens' durations, which play one after the
// other, each reading its start value when it begins. A cycle that ends with loops left
// winds every tween back to its start value and plays again from there.
#include "engine/tween/Ease.h"
#include "engine/tween/TweenProperty.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kl {

struct TweenRecord {
    enum class State { Playing, Completed, Killed };

    State state = State::Playing;
    TweenRecord* parent = nullptr;  // the sequence this tween was appended to
    bool advanced = false;          // has had time from the tween phase

    // A single tween: what it moves, for how long, how.
    std::unique_ptr<TweenProperty> property;
    float duration = 0;
    Ease ease = kDefaultEase;
    std::optional<Vec3> from;
    // A sequence: its tweens in play order.
    std::vector<std::shared_ptr<TweenRecord>> children;

    int loops = 1;  // cycles to play; negative plays forever
    std::int64_t cyclesDone = 0;
    double elapsed = 0;  // within the present cycle
    bool finishedInCycle = false;
    std::function<void()> onComplete;

    bool IsSequence() const { return property == nullptr; }
    bool IsActive() const;
    bool TargetsAlive() const;
    double CycleLength() const;

    // The tween phase's step for a tween that is not in a sequence.
    void Advance(double seconds);
    // Jumps to the end of the present cycle and completes.
    void Complete();
    // Back to the start of the first cycle, start values written at once.
    void Restart();

private:
    // Killed or completed, itself or the sequence it is in; a callback may do that in mid-seek.
    bool Stopped() const;
    void Seek(double time);
    void SeekSingle(double time);
    void SeekSequence(double time);
    void Rewind();
    void Finish();
};

}  // namespace kl
