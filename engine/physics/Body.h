#pragma once
// A 2D rigid body on a node. Colliders on its node and below it make its shape; the node
// and the body follow each other as engine/physics/BodyLink.h describes. The body is made
// in the creation step and leaves the simulation while its node is inactive.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <memory>

class b2Body;

namespace kl::content {
template <class C>
class Fields;
}

namespace kl {

class PhysicsWorld;
namespace physics {
class BodyLink;
}

enum class BodyType { Static, Kinematic, Dynamic };

// What content and code set on a body; the component keeps it as its own state, so each
// default is written here once.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    float mass = 0;  // above 0: the body's mass; 0: from its colliders' densities (1 without any)
    float linearDamping = 0;
    float angularDamping = 0.05f;
    float gravityScale = 1;
    bool fixedRotation = false;
};

class Body : public Component, private BodyDef {
public:
    Body();
    explicit Body(const BodyDef& def);
    ~Body() override;
    static void Describe(content::Fields<Body>& f);

    BodyType Type() const { return type; }

    // Velocities and pose as the simulation holds them. Angular values are in degrees.
    Vec2 LinearVelocity() const;
    void SetLinearVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    // Setting the physics pose moves the body at once and wakes it; its node follows after
    // the next step. Before the creation step these read the node and set nothing.
    Vec2 PhysicsPosition() const;
    void SetPhysicsPosition(Vec2 position);
    float PhysicsRotation() const;
    void SetPhysicsRotation(float degrees);

    float Mass() const;
    bool IsAwake() const;
    // The Box2D body, null before the creation step.
    b2Body* Raw() const;

    void OnCreate() override;
    void OnDestroyed() override;

private:
    friend class Collider;
    friend class Joint;
    // Makes the Box2D body on first use: in the creation step, or earlier when a collider or
    // joint made in the same batch needs it.
    physics::BodyLink& Link(PhysicsWorld& world);
    void Release();

    std::unique_ptr<physics::BodyLink> link_;
    // Velocities set before the body exists; it starts with them.
    Vec2 startVelocity_;
    float startAngularVelocity_ = 0;
};

}  // namespace kl
