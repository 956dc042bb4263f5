#pragma once
// A pin between two bodies: they keep the anchor in common and turn freely about it, or
// within limits. Angles are this body's turn relative to the connected one, counter-clockwise
// in degrees, 0 at the pose the joint was made in.
#include "engine/physics/Joint.h"

namespace kl {

// The hinge's own settings; the joint keeps them as its state.
struct HingeLimits {
    bool useLimits = false;
    float lowerAngle = 0;
    float upperAngle = 0;
};

class HingeJoint : public Joint, private HingeLimits {
public:
    HingeJoint() = default;
    explicit HingeJoint(const kl::JointDef& def, const HingeLimits& limits = {}) : Joint(def), HingeLimits(limits) {}
    static void Describe(content::Fields<HingeJoint>& f);

    // The present turn, 0 before the joint is made.
    float Angle() const;

protected:
    const char* TypeName() const override { return "HingeJoint"; }
    b2Joint* Make(b2World& world, const Anchors& anchors) const override;
};

}  // namespace kl
