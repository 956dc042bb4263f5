#include "engine/physics/BodyLink.h"

#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>

namespace kl::physics {

namespace {

// Below this a kinematic body's turn counts as none, which leaves an angular velocity the
// game set alone while only the node's position is written.
constexpr float kAngleTolerance = 1e-4f;

class Waker : public b2QueryCallback {
public:
    explicit Waker(const b2Body& self) : self_(self) {}
    bool ReportFixture(b2Fixture* fixture) override {
        if (fixture->GetBody() != &self_) fixture->GetBody()->SetAwake(true);
        return true;
    }

private:
    const b2Body& self_;
};

}  // namespace

BodyLink::BodyLink(PhysicsWorld& world, Node& node, b2BodyDef def, Body* owner)
    : world_(world), node_(node), owner_(owner) {
    def.position = ToB2(node.Position());
    def.angle = WrapPi(node.WorldTurn());
    def.enabled = WantsSimulation();
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_.Raw().CreateBody(&def);
    Remember();
    world_.Register(*this);
}

BodyLink::~BodyLink() {
    ForgetAttached();
    world_.Raw().DestroyBody(body_);
    world_.Unregister(*this);
}

BodyLink* BodyLink::Of(b2Body& body) { return reinterpret_cast<BodyLink*>(body.GetUserData().pointer); }

bool BodyLink::WantsSimulation() const {
    // A collider's own static body stays in: the collider itself follows its node.
    if (broken_) return false;
    if (owner_ == nullptr) return true;
    return owner_->IsActiveAndEnabled() && !owner_->IsMarkedForDestroy();
}

void BodyLink::SetSimulated(bool simulated) {
    if (body_->IsEnabled() == simulated) return;
    body_->SetEnabled(simulated);
    if (simulated) {
        fresh_ = true;
        body_->SetAwake(true);
    }
}

void BodyLink::PushNodePose(float step) {
    if (!body_->IsEnabled()) return;
    std::uint64_t revision = node_.PoseRevision();
    if (revision == revision_) {
        StopDrive();
        return;
    }
    Pose target = NodePose();
    if (body_->GetType() == b2_kinematicBody && !fresh_) {
        Drive(target, step);
        revision_ = revision;
    } else {
        Teleport(target.position, target.angle);
        Remember();
    }
}

void BodyLink::PullNodePose() {
    if (!body_->IsEnabled() || Broken()) return;
    fresh_ = false;
    b2Vec2 p = body_->GetPosition();
    float angle = body_->GetAngle();
    // A parent body pulled before this one may have carried the node along. The simulation
    // owns a dynamic body's pose, so its node goes back to it even when it stayed still
    // (asleep, say); static and kinematic bodies are the game's to place, so they follow
    // their parent at the next step as after any other write.
    bool carriedOff = body_->GetType() == b2_dynamicBody && node_.PoseRevision() != revision_;
    if (p == last_.position && angle == last_.angle && !carriedOff) return;
    const b2Rot& turn = body_->GetTransform().q;
    node_.SetWorldPose2D({p.x, p.y}, angle, turn.c, turn.s);
    Remember();
}

bool BodyLink::Broken() {
    if (broken_) return true;
    b2Vec2 p = body_->GetPosition();
    if (std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(body_->GetAngle())) return false;
    broken_ = true;
    log::Error("{} on {} left the simulation: its pose after a physics step is not finite",
               owner_ ? "Body" : "The static body of a collider", node_.Label());
    // Ends its contacts, which queues exits; then whatever it touched in this step is
    // forgotten, enters and the exits that answer them alike.
    body_->SetEnabled(false);
    for (Collider* collider : built_) world_.contacts_.Forget(*collider);
    return true;
}

void BodyLink::Teleport(b2Vec2 position, float angle) {
    body_->SetTransform(position, angle);
    body_->SetAwake(true);
    if (body_->GetType() == b2_staticBody) WakeNeighbours();
}

void BodyLink::ApplyMass() {
    if (body_->GetType() != b2_dynamicBody) return;
    body_->ResetMassData();
    b2MassData data;
    body_->GetMassData(&data);
    if (mass_ <= 0) {
        // Box2D leaves a body without solid shapes weightless, so gravity would not pull it;
        // it weighs 1 like any other body without a mass of its own.
        if (data.mass <= 0) {
            data.mass = 1;
            body_->SetMassData(&data);
        }
        return;
    }
    float offCentre = b2Dot(data.center, data.center);
    float centred = data.I - data.mass * offCentre;
    float inertia = data.mass > 0 ? centred * (mass_ / data.mass) : 0;
    data.mass = mass_;
    data.I = inertia > 0 ? inertia + mass_ * offCentre : 0;
    body_->SetMassData(&data);
}

void BodyLink::Detach(Collider& collider) { std::erase(built_, &collider); }

int BodyLink::Depth() const {
    int depth = 0;
    for (const Node* n = node_.Parent(); n != nullptr; n = n->Parent()) ++depth;
    return depth;
}

BodyLink::Pose BodyLink::NodePose() const {
    float current = body_->GetAngle();
    float wanted = node_.WorldTurn();
    return {ToB2(node_.Position()), current + WrapPi(wanted - current)};
}

void BodyLink::Drive(const Pose& target, float step) {
    body_->SetLinearVelocity((1.0f / step) * (target.position - body_->GetPosition()));
    drivingLinear_ = true;
    float turn = target.angle - body_->GetAngle();
    if (std::abs(turn) > kAngleTolerance) {
        body_->SetAngularVelocity(turn / step);
        drivingAngular_ = true;
    } else if (drivingAngular_) {
        body_->SetAngularVelocity(0);
        drivingAngular_ = false;
    }
}

void BodyLink::StopDrive() {
    if (drivingLinear_) body_->SetLinearVelocity({0, 0});
    if (drivingAngular_) body_->SetAngularVelocity(0);
    drivingLinear_ = drivingAngular_ = false;
}

void BodyLink::WakeNeighbours() {
    for (b2ContactEdge* edge = body_->GetContactList(); edge != nullptr; edge = edge->next)
        edge->other->SetAwake(true);
    if (!body_->IsEnabled()) return;
    Waker waker(*body_);
    for (b2Fixture* f = body_->GetFixtureList(); f != nullptr; f = f->GetNext())
        for (int child = 0; child < f->GetShape()->GetChildCount(); ++child)
            world_.Raw().QueryAABB(&waker, f->GetAABB(child));
}

void BodyLink::Remember() {
    last_ = {body_->GetPosition(), body_->GetAngle()};
    revision_ = node_.PoseRevision();
}

void BodyLink::ForgetAttached() {
    // Box2D frees the fixtures and joints with the body; their components must not keep
    // pointers to them.
    std::vector<Collider*> built;
    built.swap(built_);
    for (Collider* collider : built) collider->FixturesLost();
    for (b2JointEdge* edge = body_->GetJointList(); edge != nullptr; edge = edge->next)
        if (auto* joint = Joint::Of(*edge->joint)) joint->Lost();
}

}  // namespace kl::physics
