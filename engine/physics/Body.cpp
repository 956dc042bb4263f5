/*
 * Fronts a Box2D body that is made late. Until Link makes it, velocity setters keep start values
 * and pose getters read the node; once link_ is set, both go to the simulation. Callers work in
 * degrees, Box2D in radians. Release drops the link, then has the world deliver contacts.
 */
#include "engine/physics/Body.h"

#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace kl {

using physics::Degrees;
using physics::FromB2;
using physics::Radians;
using physics::ToB2;

Body::Body() = default;

Body::Body(const BodyDef& def) : BodyDef(def) {}

// A body that never ran its creation step has no contacts to report; only drop it.
Body::~Body() { link_.reset(); }

void Body::OnCreate() { Link(GetScene().GetServices().physics); }

physics::BodyLink& Body::Link(PhysicsWorld& world) {
    if (link_) return *link_;
    b2BodyDef def;
    def.type = type == BodyType::Static      ? b2_staticBody
               : type == BodyType::Kinematic ? b2_kinematicBody
                                             : b2_dynamicBody;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.gravityScale = gravityScale;
    def.fixedRotation = fixedRotation;
    // The start values are left in place, so LinearVelocity returns startVelocity_ again once
    // Release has dropped the link.
    def.linearVelocity = ToB2(startVelocity_);
    def.angularVelocity = Radians(startAngularVelocity_);
    link_ = std::make_unique<physics::BodyLink>(world, GetNode(), def, this);
    link_->SetMass(mass);
    // No collider is attached yet, so a dynamic body gets its own mass here, or 1 when mass is 0.
    link_->ApplyMass();
    return *link_;
}

void Body::OnDestroyed() { Release(); }

void Body::Release() {
    if (!link_) return;
    link_.reset();
    // Delivery follows the reset because destroying the body is what ends its touching contacts.
    GetScene().GetServices().physics.DeliverContacts();
}

Vec2 Body::LinearVelocity() const {
    return link_ ? FromB2(link_->Get().GetLinearVelocity()) : startVelocity_;
}

void Body::SetLinearVelocity(Vec2 velocity) {
    if (!link_) {
        startVelocity_ = velocity;
        return;
    }
    // Otherwise StopDrive could zero this velocity at the next step in which the node stays still.
    link_->ReleaseLinearDrive();
    link_->Get().SetLinearVelocity(ToB2(velocity));
}

float Body::AngularVelocity() const {
    return link_ ? Degrees(link_->Get().GetAngularVelocity()) : startAngularVelocity_;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
    if (!link_) {
        startAngularVelocity_ = degreesPerSecond;
        return;
    }
    link_->ReleaseAngularDrive();
    link_->Get().SetAngularVelocity(Radians(degreesPerSecond));
}

Vec2 Body::PhysicsPosition() const {
    if (!link_) {
        Vec3 p = GetNode().Position();
        return {p.x, p.y};
    }
    return FromB2(link_->Get().GetPosition());
}

void Body::SetPhysicsPosition(Vec2 position) {
    if (link_) link_->Teleport(ToB2(position), link_->Get().GetAngle());
}

float Body::PhysicsRotation() const {
    return link_ ? WrapDegrees(Degrees(link_->Get().GetAngle())) : GetNode().EulerAngles().z;
}

void Body::SetPhysicsRotation(float degrees) {
    if (!link_) return;
    float current = link_->Get().GetAngle();
    // Takes the equivalent angle nearest the current one: at 350 degrees, asking for 10 turns the
    // body by 20 to 370, not back by 340.
    link_->Teleport(link_->Get().GetPosition(), current + physics::WrapPi(Radians(degrees) - current));
}

float Body::Mass() const { return link_ ? link_->Get().GetMass() : 0; }

bool Body::IsAwake() const { return link_ && link_->Get().IsAwake(); }

b2Body* Body::Raw() const { return link_ ? &link_->Get() : nullptr; }

}  // namespace kl
