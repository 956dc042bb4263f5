/*
 * Forwards each call on a handle to the record it names, which is shared with the tween system.
 * Operations lock the weak pointer first and do nothing when the record is gone or has ended.
 * Settings are stored for the next advance, while a completing Kill, Restart and From write to the
 * target at once.
 */
#include "engine/tween/Tween.h"

#include "engine/log/Log.h"
#include "engine/tween/TweenRecord.h"

namespace kl {

// Checks the record's own state only. A dead target or a stopped parent sequence does not make it
// null, so callers that write to the target test TargetsAlive as well.
std::shared_ptr<TweenRecord> Tween::Playing() const {
    auto record = record_.lock();
    return record && record->state == TweenRecord::State::Playing ? record : nullptr;
}

bool Tween::IsActive() const {
    auto record = record_.lock();
    return record && record->IsActive();
}

void Tween::Kill(bool complete) const {
    auto record = Playing();
    if (!record) return;
    if (record->parent) return log::Warn("Tween: a tween inside a sequence is killed through its sequence");
    // Completing writes end values, so with any target gone this falls back to a plain kill,
    // without a callback.
    if (complete && record->TargetsAlive())
        record->Complete();
    else
        record->state = TweenRecord::State::Killed;
}

void Tween::Restart() const {
    auto record = Playing();
    if (!record) return;
    if (record->parent) return log::Warn("Tween: a tween inside a sequence is restarted through its sequence");
    if (record->TargetsAlive()) record->Restart();
}

Tween& Tween::SetEase(Ease ease) {
    if (auto record = Playing()) record->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int cycles) {
    // Zero is stored as given and still plays once, because the record counts at least one cycle.
    if (auto record = Playing()) record->loops = cycles < 0 ? kForever : cycles;
    return *this;
}

// Fills every component, so the number is found in x for a float or an alpha and in the chosen
// axis for a position.
Tween& Tween::From(float value) { return From(Vec3{value, value, value}); }

Tween& Tween::From(Vec3 value) {
    auto record = Playing();
    if (!record || !record->TargetsAlive()) return *this;
    if (record->IsSequence()) {
        log::Warn("Tween: a sequence takes no start value; give it to its tweens");
        return *this;
    }
    record->from = value;
    // Marks the property as begun, so the first seek keeps this start instead of reading the
    // target.
    record->property->Begin(value);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    auto record = Playing();
    if (record && record->property) record->property->SetRelative(relative);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto record = Playing()) record->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Append(Tween tween) {
    auto sequence = Playing();
    auto child = tween.Playing();
    if (!sequence || !child) return *this;
    // Neither side may have a parent, which also rules out cycles: with A inside B, appending B to
    // A fails because A has a parent.
    bool fits = sequence->IsSequence() && !sequence->parent && !sequence->advanced && child != sequence &&
                !child->parent && !child->advanced;
    if (!fits) {
        log::Warn("Tween: only a tween that has not played can be appended, to a sequence that has not played");
        return *this;
    }
    child->parent = sequence.get();
    sequence->children.push_back(std::move(child));
    return *this;
}

WaitAwaiter WaitForTween(Tween tween) {
    return WaitUntil([tween] { return !tween.IsActive(); });
}

}  // namespace kl
