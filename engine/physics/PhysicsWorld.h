#pragma once
// The scene's 2D physics: one Box2D world, stepped once per fixed step of the frame loop
// (none while the time scale is 0). Components reach it with
// GetScene().GetServices().physics.
//
// Each fixed step, right after the components' physics steps (engine/time/FrameLoop.h):
//   1. Membership: a body whose node is inactive leaves the simulation; a collider follows
//      its enabled flag and its node's place under a body; joints still waiting for their
//      bodies are made.
//   2. Node poses written since the last step go to their bodies (engine/physics/BodyLink.h).
//   3. The world step: 0.02 s, 8 velocity and 3 position iterations.
//   4. Body poses go back to their nodes, parents before children.
//   5. The step's trigger contacts, one at a time in the order Box2D reported them: each
//      component on the node of either collider gets OnTriggerEnter or OnTriggerExit naming
//      the other collider. Components marked for destroy or on inactive nodes are skipped;
//      disabled ones still hear them, so they can switch themselves back on.
// A trigger contact is a pair of colliders of which at least one is a trigger; solid pairs
// just collide. A collider switched off with Collider::SetEnabled or destroyed leaves at
// once: the exits this causes, outside a step or while a handler runs, are queued the same
// way and delivered when the running delivery ends, or at once when none runs. A node made
// inactive leaves at the next step (1.). Game code never runs inside Box2D's callbacks.
//
// The world must outlive the components in its scene (the run time destroys the scene
// first).
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/ContactQueue.h"
#include "engine/scene/DebugLine.h"
#include "engine/scene/Math.h"

#include <box2d/b2_world.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace kl {

class Body;
class Collider;
class Joint;
class Scene;
namespace physics {
class BodyLink;
}

class PhysicsWorld {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;
    static constexpr Vec2 kGravity{0, -9.81f};

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step as above. The frame loop runs it; tests and benchmarks may too.
    void Step();
    std::int64_t StepCount() const { return steps_; }

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);

    // The project's collision layers, read from content on first use.
    const physics::CollisionLayers& Layers();
    // For tests and tools: a table of their own, for colliders built from now on.
    void SetLayers(physics::CollisionLayers layers);

    // For the debug overlay: every enabled fixture outline and joint, in world units.
    std::vector<DebugLine> DebugLines() const;

    b2World& Raw() { return world_; }
    const b2World& Raw() const { return world_; }

private:
    friend class Body;
    friend class Collider;
    friend class Joint;
    friend class physics::BodyLink;

    b2Body& Ground() { return *ground_; }
    void Register(physics::BodyLink& link) {
        links_.push_back(&link);
        ++bodiesRevision_;
    }
    void Unregister(physics::BodyLink& link);
    void Register(Collider& collider) { colliders_.push_back(&collider); }
    void Unregister(Collider& collider);
    void Register(Joint& joint) { joints_.push_back(&joint); }
    void Unregister(Joint& joint);

    void SyncMembership();
    void PushNodePoses();
    void PullBodyPoses();
    // Delivers what is queued, unless a delivery is already running.
    void DeliverContacts();
    void Deliver(const physics::TriggerEvent& event);

    b2World world_;
    physics::ContactQueue contacts_;
    std::optional<physics::CollisionLayers> layers_;
    b2Body* ground_ = nullptr;
    std::vector<physics::BodyLink*> links_;  // in the order they were made
    // Grows whenever a Box2D body is made or goes, so colliders know when to look again
    // for the body they belong to.
    std::uint64_t bodiesRevision_ = 0;
    // links_, parents before children, as of these revisions.
    std::vector<physics::BodyLink*> pullOrder_;
    std::uint64_t pullOrderBodies_ = 0;
    std::uint64_t pullOrderHierarchy_ = 0;
    std::vector<Collider*> colliders_;
    std::vector<Joint*> joints_;
    std::int64_t steps_ = 0;
    bool delivering_ = false;
};

}  // namespace kl
