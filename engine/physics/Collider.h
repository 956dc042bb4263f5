#pragma once
// The base of the 2D colliders. A collider belongs to the first Body on its node or above
// it; without one it gets a static body of its own, as scenery and triggers do. Its shapes
// are built in its node's local units, scaled with the node, and rebuilt when its node moves
// relative to that body, changes scale or goes under another body.
//
// A trigger collider reports contacts instead of colliding: see engine/physics/PhysicsWorld.h.
// A collider in the simulation is enabled on an active node; switching it off removes its
// fixtures at once, and the contacts it leaves are delivered as exits.
#include "engine/physics/ShapeFrame.h"
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class b2Body;
class b2Fixture;
struct b2Filter;

namespace kl::content {
template <class C>
class Fields;
}

namespace kl {

class Body;
class PhysicsWorld;
namespace physics {
class BodyLink;
class ShapeList;
}  // namespace physics

// What content and code set on any collider; the collider keeps it as its own state.
struct ColliderDef {
    bool isTrigger = false;
    Vec2 offset{};  // in the node's local units
    float density = 1;
    float friction = 0.2f;
    float restitution = 0;
    // Which colliders it meets: engine/physics/CollisionLayers.h.
    std::string layer = "Default";
    int group = 0;
};

class Collider : public Component, private ColliderDef {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger; }
    Vec2 Offset() const { return offset; }
    // The Body it belongs to; null while it has its own static body.
    Body* AttachedBody() const;
    // Its Box2D fixtures; empty while it is out of the simulation.
    const std::vector<b2Fixture*>& Fixtures() const { return fixtures_; }
    // The collider that made a fixture.
    static Collider* Of(b2Fixture& fixture);

    void OnCreate() override;
    void OnDestroyed() override;
    // Switching a collider off takes it out of the simulation at once, and on brings it back.
    void OnEnabledChanged() override;

protected:
    Collider();
    explicit Collider(const ColliderDef& def);
    // The type's name for log lines.
    virtual const char* TypeName() const = 0;
    virtual void BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const = 0;
    template <class C>
    static void DescribeCollider(content::Fields<C>& f);

private:
    friend class PhysicsWorld;
    friend class physics::BodyLink;
    // Brings the fixtures in line with the flags and the node's place.
    void Sync();
    b2Body* Target(Body* owner);
    // AttachedBody, looked for again only when a body was made or went, the tree changed
    // shape, or the body it found is marked for destroy.
    Body* Owner();
    // Built on `target` at a frame that cannot have changed: the collider sits on the
    // body's own node, at the same scale.
    bool Unmoved(b2Body& target) const;
    void Build(b2Body& target, const physics::ShapeFrame& frame);
    b2Filter Filter();
    void DropFixtures();
    // The body went and took the fixtures with it.
    void FixturesLost();

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<physics::BodyLink> ownBody_;
    std::vector<b2Fixture*> fixtures_;
    b2Body* builtOn_ = nullptr;
    physics::ShapeFrame builtFrame_;
    bool reported_ = false;
    bool layerReported_ = false;
    Body* owner_ = nullptr;
    bool ownerKnown_ = false;
    std::uint64_t ownerBodies_ = 0;
    std::uint64_t ownerHierarchy_ = 0;
};

}  // namespace kl
