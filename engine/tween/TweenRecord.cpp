#include "engine/tween/TweenRecord.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kl {

namespace {
// Frames of 0.02 s add up to a little less than a tenth of a second in floats: a tween
// counts as at its end within this much, so five such frames finish a 0.1 s tween.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

bool TweenRecord::IsActive() const {
    if (state != State::Playing) return false;
    return parent ? parent->IsActive() : TargetsAlive();
}

bool TweenRecord::Stopped() const {
    const TweenRecord* outermost = this;
    while (outermost->parent) outermost = outermost->parent;
    return outermost->state != State::Playing;
}

bool TweenRecord::TargetsAlive() const {
    if (property) return property->TargetAlive();
    return std::all_of(children.begin(), children.end(), [](auto& c) { return c->TargetsAlive(); });
}

double TweenRecord::CycleLength() const {
    if (property) return std::max(0.0f, duration);
    double length = 0;
    for (auto& child : children) length += child->CycleLength();
    return length;
}

void TweenRecord::Advance(double seconds) {
    advanced = true;
    elapsed += seconds;
    double length = CycleLength();
    std::int64_t ended = 1;
    if (length > 0) ended = static_cast<std::int64_t>(std::floor((elapsed + kTimeTolerance) / length));
    if (ended == 0) return Seek(elapsed);
    Seek(length);  // end values of this cycle, exactly
    if (Stopped()) return;  // a leg's callback ended it: no rewind, no completion
    std::int64_t left = loops < 0 ? std::numeric_limits<std::int64_t>::max() : std::max(loops, 1) - cyclesDone;
    if (ended >= left) return Finish();
    if (loops >= 0) cyclesDone += ended;
    elapsed = length > 0 ? std::max(0.0, elapsed - ended * length) : 0.0;
    Rewind();
    Seek(elapsed);
}

void TweenRecord::Complete() {
    Seek(CycleLength());
    if (!Stopped()) Finish();
}

void TweenRecord::Restart() {
    Rewind();
    elapsed = 0;
    cyclesDone = 0;
}

void TweenRecord::Finish() {
    state = State::Completed;
    auto callback = std::move(onComplete);
    if (callback) callback();
}

void TweenRecord::Seek(double time) {
    if (finishedInCycle) return;
    if (property)
        SeekSingle(time);
    else
        SeekSequence(time);
    // Tweens inside a sequence report each cycle they finish; the outermost reports once.
    if (finishedInCycle && parent && onComplete) onComplete();
}

void TweenRecord::SeekSingle(double time) {
    if (!property->Begun()) property->Begin(from);
    if (time + kTimeTolerance >= duration) {
        property->WriteEnd();
        finishedInCycle = true;
        return;
    }
    property->WriteBetween(ApplyEase(ease, static_cast<float>(time / duration)));
}

void TweenRecord::SeekSequence(double time) {
    double offset = 0;
    for (auto& child : children) {
        if (!child->finishedInCycle) {
            if (time + kTimeTolerance < offset) return;  // not reached yet
            child->Seek(time - offset);
            if (Stopped()) return;                 // its callback ended the sequence
            if (!child->finishedInCycle) return;  // still playing
        }
        offset += child->CycleLength();
    }
    finishedInCycle = true;
}

void TweenRecord::Rewind() {
    // Latest first, so that the first tween's start value is the one left standing.
    for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->Rewind();
    if (property && property->Begun()) property->WriteStart();
    finishedInCycle = false;
}

}  // namespace kl
