#pragma once
// Keeps the two anchors `distance` apart, or at most that far with `maxDistanceOnly` (a
// string rather than a rod). With `autoDistance` the distance is the one they have when the
// joint is made. Unlike a hinge, it does not place the connected anchor on its own anchor
// unless told to (that would hold it at no distance): by default the connected anchor is
// `connectedAnchor`, the connected body's origin when left out.
#include "engine/physics/Joint.h"

namespace kl {

// The distance joint's own settings; the joint keeps them as its state.
struct DistanceSpan {
    float distance = 1;
    bool autoDistance = true;
    bool maxDistanceOnly = false;
};

class DistanceJoint : public Joint, private DistanceSpan {
public:
    DistanceJoint() : Joint(kl::JointDef{.autoConnectedAnchor = false}) {}
    explicit DistanceJoint(const kl::JointDef& def, const DistanceSpan& span = {}) : Joint(def), DistanceSpan(span) {}
    static void Describe(content::Fields<DistanceJoint>& f);

    // The distance held, once the joint is made.
    float Distance() const;

protected:
    const char* TypeName() const override { return "DistanceJoint"; }
    b2Joint* Make(b2World& world, const Anchors& anchors) const override;
};

}  // namespace kl
