/*
 * Holds the start and end of a tweened value and carries it to a float's callbacks, a tint's
 * alpha, or a node's position or rotation. Begin settles both ends, and the record then asks for
 * values at or between them. Writing needs a living target, which the caller checks through
 * TargetAlive.
 */
#include "engine/tween/TweenProperty.h"

#include "engine/scene/Node.h"
#include "engine/scene/Tinted.h"

namespace kl {

void TweenProperty::Begin(const std::optional<Vec3>& from) {
    begun_ = true;
    start_ = from ? *from : Read();
    // Must follow the line that sets the start, since a relative end is counted from it: 3 given
    // with a start of 5 ends at 8.
    SetRelative(relative_);
    if (from) Write(start_);
}

// Writes nothing and works from the kept `to_`, so repeated calls do not add up. Before Begin the
// end is provisional and is worked out again there.
void TweenProperty::SetRelative(bool relative) {
    relative_ = relative;
    end_ = relative_ ? start_ + to_ : to_;
}

namespace {

// The value is reached through the callbacks alone; the target serves to tell whether the tween
// may go on and to find it by object.
class FloatProperty : public TweenProperty {
public:
    FloatProperty(const Object& target, std::function<float()> get, std::function<void(float)> set, float to)
        : TweenProperty(target, {to, 0, 0}), get_(std::move(get)), set_(std::move(set)) {}

protected:
    Vec3 Read() const override { return {get_(), 0, 0}; }
    void Write(Vec3 value) override { set_(value.x); }

private:
    std::function<float()> get_;
    std::function<void(float)> set_;
};

// Fades change the alpha only; the colour is read again at each write.
class AlphaProperty : public TweenProperty {
public:
    // `target` and `tinted` are the same object seen through two types: one gives the life token,
    // the other the colour.
    AlphaProperty(const Object& target, Tinted& tinted, float to)
        : TweenProperty(target, {to, 0, 0}), tinted_(tinted) {}

protected:
    Vec3 Read() const override { return {tinted_.GetColor().a, 0, 0}; }
    void Write(Vec3 value) override {
        Color color = tinted_.GetColor();
        color.a = value.x;
        tinted_.SetColor(color);
    }

private:
    Tinted& tinted_;
};

// Returns a reference into `v`, so the same call reads an axis or assigns it.
float& Component(Vec3& v, Axis axis) {
    switch (axis) {
        case Axis::X: return v.x;
        case Axis::Y: return v.y;
        case Axis::Z: break;
    }
    return v.z;
}

class PositionProperty : public TweenProperty {
public:
    PositionProperty(Node& node, Space space, std::optional<Axis> axis, Vec3 to)
        : TweenProperty(node, to), node_(node), space_(space), axis_(axis) {}

protected:
    Vec3 Read() const override { return space_ == Space::World ? node_.Position() : node_.LocalPosition(); }
    void Write(Vec3 value) override {
        if (axis_) {
            // Read afresh at each write, so tweens on different axes of one node can run side by
            // side: with the node at (1, 2, 3), writing 9 on Y gives (1, 9, 3).
            Vec3 present = Read();
            Component(present, *axis_) = Component(value, *axis_);
            value = present;
        }
        if (space_ == Space::World)
            node_.SetPosition(value);
        else
            node_.SetLocalPosition(value);
    }

private:
    Node& node_;
    Space space_;
    std::optional<Axis> axis_;
};

// Values are Euler angles in degrees; the shortest mode blends the rotations they make.
class RotationProperty : public TweenProperty {
public:
    RotationProperty(Node& node, Space space, RotateMode mode, Vec3 degrees)
        : TweenProperty(node, degrees), node_(node), space_(space), mode_(mode) {}

    void WriteBetween(float t) override {
        // Euler mode blends the angles themselves and so keeps whole turns. Below, both ends
        // become rotations first, where z at 0 and at 360 are the same and no turn is seen.
        if (mode_ == RotateMode::Euler) return TweenProperty::WriteBetween(t);
        WriteRotation(Quat::Slerp(Quat::FromEuler(Start()), Quat::FromEuler(End()), t));
    }

protected:
    // Start and end are kept as angles in both modes, so a relative turn adds degrees per axis: z
    // at 350 plus 20 ends at 370, not 10.
    Vec3 Read() const override { return space_ == Space::World ? node_.EulerAngles() : node_.LocalEulerAngles(); }
    void Write(Vec3 value) override { WriteRotation(Quat::FromEuler(value)); }

private:
    void WriteRotation(Quat q) {
        if (space_ == Space::World)
            node_.SetRotation(q);
        else
            node_.SetLocalRotation(q);
    }

    Node& node_;
    Space space_;
    RotateMode mode_;
};

}  // namespace

std::unique_ptr<TweenProperty> TweenProperty::Float(const Object& target, std::function<float()> get,
                                                    std::function<void(float)> set, float to) {
    return std::make_unique<FloatProperty>(target, std::move(get), std::move(set), to);
}

std::unique_ptr<TweenProperty> TweenProperty::Alpha(const Object& target, Tinted& tinted, float to) {
    return std::make_unique<AlphaProperty>(target, tinted, to);
}

std::unique_ptr<TweenProperty> TweenProperty::Position(Node& node, Space space, std::optional<Axis> axis, Vec3 to) {
    return std::make_unique<PositionProperty>(node, space, axis, to);
}

std::unique_ptr<TweenProperty> TweenProperty::Rotation(Node& node, Space space, RotateMode mode, Vec3 degrees) {
    return std::make_unique<RotationProperty>(node, space, mode, degrees);
}

}  // namespace kl
