// The content fields of the physics components. Shared fields live in a base class, so each
// subclass's description names them through a member pointer of its own type.
#include "engine/physics/PhysicsContent.h"

#include "engine/content/Fields.h"
#include "engine/content/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PolygonCollider.h"

#include <limits>

namespace kl {

namespace {
// Box2D aborts the game on a negative damping, and a negative friction or density leaves it
// with NaN poses or a wrong mass, so the loader refuses them like any other bad value.
constexpr float kNoLess = 0;
// The largest finite float, for fields that have a lower bound but no practical upper one.
constexpr float kAnyMore = std::numeric_limits<float>::max();
}  // namespace

void Body::Describe(content::Fields<Body>& f) {
    // The strings are the spellings content files use, so renaming one here makes existing content
    // fail to match.
    f.Enum(
        "type", &Body::type_,
        {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}});
    f.Field("mass", &Body::mass_);
    f.Field("linearDamping", &Body::linearDamping_, kNoLess, kAnyMore);
    f.Field("angularDamping", &Body::angularDamping_, kNoLess, kAnyMore);
    // Left without a range, as a negative scale has a meaning in Box2D: the body is pushed against
    // gravity.
    f.Field("gravityScale", &Body::gravityScale_);
    f.Field("fixedRotation", &Body::fixedRotation_);
}

// The template's body is in this file only, so a collider type can use it only from a Describe
// defined here, below this point. Being a member of Collider, it may name the base's fields
// whatever their access.
template <class C>
void Collider::DescribeCollider(content::Fields<C>& f) {
    // `&Collider::isTrigger_` has the type of a pointer to a member of Collider. The cast makes it
    // one of C, which the language allows because C derives from Collider.
    f.Field("isTrigger", static_cast<bool C::*>(&Collider::isTrigger_));
    f.Field("offset", static_cast<Vec2 C::*>(&Collider::offset_));
    f.Field("density", static_cast<float C::*>(&Collider::density_), kNoLess, kAnyMore);
    f.Field("friction", static_cast<float C::*>(&Collider::friction_), kNoLess, kAnyMore);
    f.Field("restitution", static_cast<float C::*>(&Collider::restitution_));
}

void BoxCollider::Describe(content::Fields<BoxCollider>& f) {
    DescribeCollider(f);
    f.Field("size", &BoxCollider::size_);
}

void CircleCollider::Describe(content::Fields<CircleCollider>& f) {
    DescribeCollider(f);
    f.Field("radius", &CircleCollider::radius_);
}

void CapsuleCollider::Describe(content::Fields<CapsuleCollider>& f) {
    DescribeCollider(f);
    f.Field("size", &CapsuleCollider::size_);
    f.Enum("direction", &CapsuleCollider::direction_,
           {{"Vertical", CapsuleDirection::Vertical}, {"Horizontal", CapsuleDirection::Horizontal}});
}

void PolygonCollider::Describe(content::Fields<PolygonCollider>& f) {
    DescribeCollider(f);
    // The outline closes itself, the last point joining the first. Repeating the first point at
    // the end does no harm, as CleanOutline drops doubled points.
    f.Array("points", &PolygonCollider::points_);
}

void EdgeCollider::Describe(content::Fields<EdgeCollider>& f) {
    DescribeCollider(f);
    f.Array("points", &EdgeCollider::points_);
}

// As with DescribeCollider, a new joint type has to define its Describe in this file to use this.
// The fields are private to Joint, so a subclass could not name them itself.
template <class J>
void Joint::DescribeJoint(content::Fields<J>& f) {
    // OnCreate turns this raw pointer into the weak reference that the joint works with
    // afterwards, so it has to be filled in before creation; a later change has no effect.
    f.Ref("connectedBody", static_cast<Body * J::*>(&Joint::connectedBody_));
    f.Field("anchor", static_cast<Vec2 J::*>(&Joint::anchor_));
    f.Field("connectedAnchor", static_cast<Vec2 J::*>(&Joint::connectedAnchor_));
    // While this is on, Joint::Place ignores `connectedAnchor` and uses this node's own anchor
    // point for both bodies.
    f.Field("autoConnectedAnchor", static_cast<bool J::*>(&Joint::autoConnectedAnchor_));
    // Joint::Hold copies this into collideConnected; when off, Box2D makes no contacts between the
    // two joined bodies.
    f.Field("enableCollision", static_cast<bool J::*>(&Joint::enableCollision_));
}

void HingeJoint::Describe(content::Fields<HingeJoint>& f) {
    DescribeJoint(f);
    f.Field("useLimits", &HingeJoint::useLimits_);
    f.Field("lowerAngle", &HingeJoint::lowerAngle_);
    f.Field("upperAngle", &HingeJoint::upperAngle_);
}

void DistanceJoint::Describe(content::Fields<DistanceJoint>& f) {
    DescribeJoint(f);
    f.Field("distance", &DistanceJoint::distance_);
    f.Field("autoDistance", &DistanceJoint::autoDistance_);
    f.Field("maxDistanceOnly", &DistanceJoint::maxDistanceOnly_);
}

// Each type added here has its Describe above. The string is the name content files use,
// independent of the C++ class name, so a class can be renamed without touching content as long as
// its string stays.
void RegisterPhysicsComponents(content::Registry& registry) {
    registry.Add<Body>("Body");
    registry.Add<BoxCollider>("BoxCollider");
    registry.Add<CircleCollider>("CircleCollider");
    registry.Add<CapsuleCollider>("CapsuleCollider");
    registry.Add<PolygonCollider>("PolygonCollider");
    registry.Add<EdgeCollider>("EdgeCollider");
    registry.Add<HingeJoint>("HingeJoint");
    registry.Add<DistanceJoint>("DistanceJoint");
}

}  // namespace kl
