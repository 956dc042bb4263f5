/*
 * Builds tweens, keeps their records in creation order and steps them on each Advance. A creating
 * call wraps one property in a record and passes it to Add; the handle it returns refers to the
 * record weakly, so the list is what keeps a lone tween alive. Records leave the list only at the
 * end of Advance. Until then ended and appended ones are still in it, which is why the loops here
 * test for a parent and for the playing state.
 */
#include "engine/tween/Tweens.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Tinted.h"
#include "engine/time/Clock.h"
#include "engine/tween/TweenRecord.h"

#include <algorithm>

namespace kl {

namespace {

std::unique_ptr<TweenRecord> Single(std::unique_ptr<TweenProperty> property, float duration) {
    auto record = std::make_unique<TweenRecord>();
    record->property = std::move(property);
    // A negative duration becomes 0: such a tween writes its end value on its first step.
    record->duration = std::max(0.0f, duration);
    return record;
}

// A sequence has no property, so it never matches. IsActive also checks the target's life token,
// so a new object at a destroyed target's address is not taken for it.
bool IsTweenOf(const TweenRecord& record, const Object& target) {
    return record.property && record.property->Target() == &target && record.IsActive();
}

}  // namespace

Tweens::Tweens() = default;

Tweens::~Tweens() = default;

Tween Tweens::To(const Object& target, std::function<float()> get, std::function<void(float)> set, float to,
                 float duration) {
    return Add(Single(TweenProperty::Float(target, std::move(get), std::move(set), to), duration));
}

Tween Tweens::Fade(Tinted& tinted, float alpha, float duration) {
    // Tinted need not be an Object, but a tween needs one to know when its target is gone.
    auto* target = dynamic_cast<const Object*>(&tinted);
    if (target == nullptr) {
        log::Error("Tween: a fade needs a component or another scene object to tint");
        return {};
    }
    return Add(Single(TweenProperty::Alpha(*target, tinted, alpha), duration));
}

Tween Tweens::Move(Node& node, Vec3 to, float duration, Space space) {
    return Add(Single(TweenProperty::Position(node, space, std::nullopt, to), duration));
}

Tween Tweens::MoveAxis(Node& node, Axis axis, float to, float duration, Space space) {
    return Add(Single(TweenProperty::Position(node, space, axis, {to, to, to}), duration));
}

Tween Tweens::Rotate(Node& node, Vec3 degrees, float duration, Space space, RotateMode mode) {
    return Add(Single(TweenProperty::Rotation(node, space, mode, degrees), duration));
}

// Left empty, it has zero length and, unless set to loop forever, completes on its first step.
Tween Tweens::Sequence() { return Add(std::make_unique<TweenRecord>()); }

Tween Tweens::Add(std::unique_ptr<TweenRecord> record) {
    tweens_.push_back(std::move(record));
    return Tween(tweens_.back());
}

void Tweens::KillAll(const Object& target, bool complete) {
    // By index, over the tweens there were when it was called: a completion callback may
    // start new tweens, which live on (a chain of callbacks would otherwise never end).
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!tweens_[i]->parent && IsTweenOf(*tweens_[i], target)) Tween(tweens_[i]).Kill(complete);
    }
}

int Tweens::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](auto& r) { return !r->parent && r->IsActive(); }));
}

int Tweens::ActiveCount(const Object& target) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [&](auto& r) { return !r->parent && IsTweenOf(*r, target); }));
}

void Tweens::Advance(float seconds) {
    // Tweens started by a completion callback during this pass wait for the next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The reference is to the record itself, so it holds even when a callback adds a tween and
        // the vector reallocates.
        TweenRecord& record = *tweens_[i];
        if (record.parent || record.state != TweenRecord::State::Playing) continue;
        // Checked before any step, so nothing is written to a destroyed target, and checked even
        // when `seconds` is 0.
        if (!record.TargetsAlive())
            record.state = TweenRecord::State::Killed;
        else if (seconds > 0)
            record.Advance(seconds);
    }
    // An appended tween goes too: its sequence's `children` holds it from then on.
    std::erase_if(tweens_, [](auto& r) { return r->parent || r->state != TweenRecord::State::Playing; });
}

}  // namespace kl
