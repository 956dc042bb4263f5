/*
 * Rebuilds a Box2D world by reading bodies and hinges through their getters and creating twins in
 * a world it owns. Bodies go first and are recorded as original-to-copy pairs, because a joint
 * must be given the copies of its two ends. The source world is only read.
 */
#include "bench/RawWorld.h"

namespace kl::bench {

RawWorld::RawWorld(b2World& source) : world_(std::make_unique<b2World>(source.GetGravity())) {
    // Box2D puts a new body at the head of its list, so the copy's list runs in the reverse order
    // of the source's.
    for (b2Body* body = source.GetBodyList(); body != nullptr; body = body->GetNext()) CopyBody(*body);
    for (b2Joint* joint = source.GetJointList(); joint != nullptr; joint = joint->GetNext()) CopyJoint(*joint);
}

// A linear search by address; a body that was not in the source when it was copied gives null.
b2Body* RawWorld::CopyOf(const b2Body* original) const {
    for (auto& [from, to] : bodies_)
        if (from == original) return to;
    return nullptr;
}

void RawWorld::CopyBody(b2Body& body) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.gravityScale = body.GetGravityScale();
    def.fixedRotation = body.IsFixedRotation();
    def.awake = body.IsAwake();
    def.enabled = body.IsEnabled();
    b2Body* copy = world_->CreateBody(&def);
    for (const b2Fixture* f = body.GetFixtureList(); f != nullptr; f = f->GetNext()) {
        b2FixtureDef fixture;
        // CreateFixture clones the shape, so the copy does not depend on the source's fixture
        // afterwards.
        fixture.shape = f->GetShape();
        fixture.density = f->GetDensity();
        fixture.friction = f->GetFriction();
        fixture.restitution = f->GetRestitution();
        fixture.isSensor = f->IsSensor();
        fixture.filter = f->GetFilterData();
        copy->CreateFixture(&fixture);
    }
    b2MassData mass;
    body.GetMassData(&mass);
    // This has to follow the fixtures: creating one with density recomputes the body's mass and
    // would overwrite the values set here. Box2D accepts mass data for dynamic bodies only.
    if (body.GetType() == b2_dynamicBody) copy->SetMassData(&mass);
    bodies_.emplace_back(&body, copy);
}

void RawWorld::CopyJoint(b2Joint& joint) {
    if (joint.GetType() != e_revoluteJoint) return;  // the stage's chain is all hinges
    auto& hinge = static_cast<b2RevoluteJoint&>(joint);
    b2RevoluteJointDef def;
    // Both lookups rely on the constructor having copied the bodies before the first joint.
    def.bodyA = CopyOf(hinge.GetBodyA());
    def.bodyB = CopyOf(hinge.GetBodyB());
    def.localAnchorA = hinge.GetLocalAnchorA();
    def.localAnchorB = hinge.GetLocalAnchorB();
    def.referenceAngle = hinge.GetReferenceAngle();
    def.enableLimit = hinge.IsLimitEnabled();
    def.lowerAngle = hinge.GetLowerLimit();
    def.upperAngle = hinge.GetUpperLimit();
    def.collideConnected = hinge.GetCollideConnected();
    world_->CreateJoint(&def);
}

}  // namespace kl::bench
