#pragma once
// A Box2D body tied to the node it moves. Before a step it carries the node's pose into the
// body when something wrote the node since the last step; after the step it carries the
// body's pose back to the node.
//
// A written node reaches its body this way:
//   dynamic and static   teleported to the node's pose and woken. A static body wakes what
//                        it touched and what it overlaps now, because Box2D updates a
//                        contact only while one side of it is awake.
//   kinematic            driven: velocity = (target - position) / step for that step, and
//                        zero again the first step the node stays, so joints hanging from
//                        it see a moving anchor. Before its first step (new, or active
//                        again) it is teleported instead.
// A parent body's pull is no write of its children: a dynamic body below it keeps its own
// pose, its node put back on it.
#include <box2d/b2_body.h>

#include <cstdint>
#include <vector>

namespace kl {
class Body;
class Collider;
class Node;
class PhysicsWorld;
}  // namespace kl

namespace kl::physics {

class BodyLink {
public:
    // Makes the body at the node's pose. `owner` is null for a collider's own static body.
    BodyLink(PhysicsWorld& world, Node& node, b2BodyDef def, Body* owner);
    ~BodyLink();
    BodyLink(const BodyLink&) = delete;
    BodyLink& operator=(const BodyLink&) = delete;

    b2Body& Get() const { return *body_; }
    Node& GetNode() const { return node_; }
    // The link that made a Box2D body; null for the world's ground.
    static BodyLink* Of(b2Body& body);

    // A body whose node is inactive (or whose Body is disabled) leaves the simulation.
    bool WantsSimulation() const;
    void SetSimulated(bool simulated);

    void PushNodePose(float step);
    // Also where a pose the step left not finite (the simulation blew up around the body)
    // is caught: the body leaves the simulation for good, it is logged, and the trigger
    // contacts it made in that step are never delivered. Its node keeps its last pose.
    void PullNodePose();
    // Moves the body at once and wakes it: resets and explicit physics-position writes.
    void Teleport(b2Vec2 position, float angle);
    // The game set a velocity itself, so the drive must not zero it.
    void ReleaseLinearDrive() { drivingLinear_ = false; }
    void ReleaseAngularDrive() { drivingAngular_ = false; }

    // A mass above 0 replaces what the fixtures' densities give, the rotational inertia
    // scaled alike; without one, a body whose fixtures give no mass weighs 1. Applied again
    // whenever the fixtures change.
    void SetMass(float mass) { mass_ = mass; }
    void ApplyMass();

    // The colliders built on this body, with fixtures or without (a shape too small to
    // simulate makes none): the body tells each of them when it goes.
    void Attach(Collider& collider) { built_.push_back(&collider); }
    void Detach(Collider& collider);

    // How many ancestors the node has: parents are pulled before their children.
    int Depth() const;

private:
    struct Pose {
        b2Vec2 position;
        float angle;
    };
    // The node's pose, its angle taken as the turn nearest the body's, so joint angles and
    // limits never see a jump of a whole turn.
    Pose NodePose() const;
    void Drive(const Pose& target, float step);
    void StopDrive();
    void WakeNeighbours();
    void Remember();
    void ForgetAttached();
    // True once the body's pose was found not finite.
    bool Broken();

    PhysicsWorld& world_;
    Node& node_;
    Body* owner_;
    b2Body* body_ = nullptr;
    std::uint64_t revision_ = 0;  // the node's pose revision last carried either way
    Pose last_{};                 // the body's pose last carried either way
    bool fresh_ = true;
    bool drivingLinear_ = false;
    bool drivingAngular_ = false;
    bool broken_ = false;
    float mass_ = 0;
    std::vector<Collider*> built_;
};

}  // namespace kl::physics
