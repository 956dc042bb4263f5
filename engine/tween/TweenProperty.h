#pragma once
// What a single tween moves: a value of its target read when the tween begins and written
// as it plays. Values are three floats; a property of one float uses x. Internal to the
// tween library.
#include "engine/scene/Math.h"
#include "engine/scene/Object.h"
#include "engine/tween/NodeMotion.h"

#include <functional>
#include <memory>
#include <optional>

namespace kl {

class Node;
class Tinted;

class TweenProperty {
public:
    TweenProperty(const Object& target, Vec3 to) : target_(&target), life_(target.LifeToken()), to_(to) {}
    virtual ~TweenProperty() = default;

    const Object* Target() const { return target_; }
    bool TargetAlive() const { return !life_.expired(); }

    // Takes the start value: `from`, written at once, or else the target's present value.
    void Begin(const std::optional<Vec3>& from);
    bool Begun() const { return begun_; }
    // A relative tween ends at its start plus the value given.
    void SetRelative(bool relative);

    void WriteStart() { Write(start_); }
    void WriteEnd() { Write(end_); }
    // Writes the value `t` of the way from start to end (t may overshoot 0..1).
    virtual void WriteBetween(float t) { Write(start_ + (end_ - start_) * t); }

    static std::unique_ptr<TweenProperty> Float(const Object& target, std::function<float()> get,
                                                std::function<void(float)> set, float to);
    static std::unique_ptr<TweenProperty> Alpha(const Object& target, Tinted& tinted, float to);
    // All axes when `axis` is empty; one axis leaves the others as they are at each write.
    static std::unique_ptr<TweenProperty> Position(Node& node, Space space, std::optional<Axis> axis, Vec3 to);
    static std::unique_ptr<TweenProperty> Rotation(Node& node, Space space, RotateMode mode, Vec3 degrees);

protected:
    virtual Vec3 Read() const = 0;
    virtual void Write(Vec3 value) = 0;
    Vec3 Start() const { return start_; }
    Vec3 End() const { return end_; }

private:
    const Object* target_;
    std::weak_ptr<const void> life_;
    Vec3 to_;
    Vec3 start_;
    Vec3 end_;
    bool relative_ = false;
    bool begun_ = false;
};

}  // namespace kl
