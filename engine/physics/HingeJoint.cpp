/*
 * Makes a Box2D revolute joint from the hinge's settings and reads its angle back in degrees.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/log/Log.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/scene/Node.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include <algorithm>

namespace kl {

using physics::Degrees;
using physics::Radians;

float HingeJoint::Angle() const {
    return Raw() ? Degrees(static_cast<b2RevoluteJoint*>(Raw())->GetJointAngle()) : 0;
}

b2Joint* HingeJoint::Make(b2World& world, const Anchors& anchors) const {
    b2RevoluteJointDef def;
    // Hold makes the connected body A and this one B. Box2D measures the joint angle as B relative
    // to A, so a positive angle is this body's counter-clockwise turn.
    Hold(def, anchors);
    def.referenceAngle = physics::WrapPi(anchors.own->GetAngle() - anchors.connected->GetAngle());
    def.enableLimit = useLimits;
    float lower = lowerAngle, upper = upperAngle;
    if (useLimits && lower > upper) {
        log::Warn("HingeJoint on {} has a lower limit above its upper limit; the two are swapped",
                  GetNode().Label());
        // Only the local copies are swapped: limits of 30 and -10 act as -10 to 30.
        std::swap(lower, upper);
    }
    def.lowerAngle = Radians(lower);
    def.upperAngle = Radians(upper);
    return world.CreateJoint(&def);
}

}  // namespace kl
