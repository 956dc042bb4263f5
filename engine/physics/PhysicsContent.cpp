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
constexpr float kAnyMore = std::numeric_limits<float>::max();
// A mass or density past this leaves Box2D's solver with inverse masses near 0 and forces
// beyond a float: the rope and everything hinged to it blow up in the first step.
constexpr float kHeaviest = 1e6f;
}  // namespace

void Body::Describe(content::Fields<Body>& f) {
    f.Enum(
        "type", static_cast<BodyType Body::*>(&BodyDef::type),
        {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}});
    f.Field("mass", &BodyDef::mass, kNoLess, kHeaviest);
    f.Field("linearDamping", &BodyDef::linearDamping, kNoLess, kAnyMore);
    f.Field("angularDamping", &BodyDef::angularDamping, kNoLess, kAnyMore);
    f.Field("gravityScale", static_cast<float Body::*>(&BodyDef::gravityScale));
    f.Field("fixedRotation", static_cast<bool Body::*>(&BodyDef::fixedRotation));
}

template <class C>
void Collider::DescribeCollider(content::Fields<C>& f) {
    f.Field("isTrigger", static_cast<bool C::*>(&ColliderDef::isTrigger));
    f.Field("offset", static_cast<Vec2 C::*>(&ColliderDef::offset));
    f.Field("density", static_cast<float C::*>(&ColliderDef::density), kNoLess, kHeaviest);
    f.Field("friction", static_cast<float C::*>(&ColliderDef::friction), kNoLess, kAnyMore);
    f.Field("restitution", static_cast<float C::*>(&ColliderDef::restitution));
    f.Field("layer", static_cast<std::string C::*>(&ColliderDef::layer));
    f.Field("group", static_cast<int C::*>(&ColliderDef::group));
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

template <class J>
void Joint::DescribeJoint(content::Fields<J>& f) {
    f.Ref("connectedBody", static_cast<Body * J::*>(&JointDef::connectedBody));
    f.Field("anchor", static_cast<Vec2 J::*>(&JointDef::anchor));
    f.Field("connectedAnchor", static_cast<Vec2 J::*>(&JointDef::connectedAnchor));
    f.Field("autoConnectedAnchor", static_cast<bool J::*>(&JointDef::autoConnectedAnchor));
    f.Field("enableCollision", static_cast<bool J::*>(&JointDef::enableCollision));
}

void HingeJoint::Describe(content::Fields<HingeJoint>& f) {
    DescribeJoint(f);
    f.Field("useLimits", static_cast<bool HingeJoint::*>(&HingeLimits::useLimits));
    f.Field("lowerAngle", static_cast<float HingeJoint::*>(&HingeLimits::lowerAngle));
    f.Field("upperAngle", static_cast<float HingeJoint::*>(&HingeLimits::upperAngle));
}

void DistanceJoint::Describe(content::Fields<DistanceJoint>& f) {
    DescribeJoint(f);
    f.Field("distance", static_cast<float DistanceJoint::*>(&DistanceSpan::distance));
    f.Field("autoDistance", static_cast<bool DistanceJoint::*>(&DistanceSpan::autoDistance));
    f.Field("maxDistanceOnly", static_cast<bool DistanceJoint::*>(&DistanceSpan::maxDistanceOnly));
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
