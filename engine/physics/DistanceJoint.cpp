#include "engine/physics/DistanceJoint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace kl {

float DistanceJoint::Distance() const {
    return Raw() ? static_cast<b2DistanceJoint*>(Raw())->GetMaxLength() : distance;
}

b2Joint* DistanceJoint::Make(b2World& world, const Anchors& anchors) const {
    b2DistanceJointDef def;
    Hold(def, anchors);
    float length = autoDistance ? (anchors.onOwn - anchors.onConnected).Length() : distance;
    length = std::max(length, b2_linearSlop);
    // No stiffness: a rigid rod, or with a lower bound of 0 only an upper limit.
    def.length = length;
    def.maxLength = length;
    def.minLength = maxDistanceOnly ? 0.0f : length;
    return world.CreateJoint(&def);
}

}  // namespace kl
