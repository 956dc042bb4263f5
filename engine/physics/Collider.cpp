/*
 * Keeps a collider's Box2D fixtures matched to its flags, its node and the body it belongs to.
 * Sync finds the target body through Owner and Target, compares it and the frame with the last
 * build, and on a difference drops the old fixtures and builds new ones. builtOn_ and builtFrame_
 * record that build; a null builtOn_ means there is none. Switching off and destruction drop the
 * fixtures before the world delivers contacts.
 */
#include "engine/physics/Collider.h"

#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/CollisionLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeList.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <limits>

namespace kl {

using physics::BodyLink;
using physics::ShapeFrame;

Collider::Collider() = default;

Collider::Collider(const ColliderDef& def) : ColliderDef(def) {}

Collider::~Collider() {
    // Only a collider that never ran its destroy step is still attached here.
    if (world_ == nullptr) return;
    DropFixtures();
    ownBody_.reset();
    world_->Unregister(*this);
}

Collider* Collider::Of(b2Fixture& fixture) {
    return reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

void Collider::OnCreate() {
    world_ = &GetScene().GetServices().physics;
    world_->Register(*this);
    Sync();
}

void Collider::OnDestroyed() {
    if (world_ == nullptr) return;
    PhysicsWorld& world = *world_;
    DropFixtures();
    ownBody_.reset();
    world.Unregister(*this);
    // Cleared before delivery, so if that leads back to OnEnabledChanged it returns at once, and
    // the destructor finds nothing left to do.
    world_ = nullptr;
    world.DeliverContacts();
}

void Collider::OnEnabledChanged() {
    if (world_ == nullptr) return;
    Sync();
    world_->DeliverContacts();
}

Body* Collider::AttachedBody() const {
    for (const Node* n = &GetNode(); n != nullptr; n = n->Parent())
        if (Body* body = n->Get<Body>()) return body;
    return nullptr;
}

void Collider::Sync() {
    bool wanted = IsActiveAndEnabled() && !IsMarkedForDestroy();
    Body* owner = wanted ? Owner() : nullptr;
    b2Body* target = wanted ? Target(owner) : nullptr;
    if (target != nullptr && target == builtOn_ && Unmoved(*target)) return;
    ShapeFrame frame;
    if (target != nullptr) frame = ShapeFrame::Between(BodyLink::Of(*target)->GetNode(), GetNode());
    // Two nulls mean the collider is out and stays out; the same body at the same frame needs no
    // rebuild.
    if (target == builtOn_ && (target == nullptr || frame.SameAs(builtFrame_))) return;
    DropFixtures();
    // A collider that gained a Body gives up its static one. When it is only switched off, owner
    // is null and ownBody_ stays for reuse.
    if (owner != nullptr) ownBody_.reset();
    if (target != nullptr) Build(*target, frame);
}

Body* Collider::Owner() {
    // The revisions are compared before owner_ is dereferenced, since a body that went may have
    // left that pointer dangling. ownerKnown_ lets a null result be cached too.
    bool fresh = ownerKnown_ && ownerBodies_ == world_->bodiesRevision_ &&
                 ownerHierarchy_ == Node::HierarchyRevision() && (owner_ == nullptr || !owner_->IsMarkedForDestroy());
    if (fresh) return owner_;
    owner_ = AttachedBody();
    ownerKnown_ = true;
    ownerBodies_ = world_->bodiesRevision_;
    ownerHierarchy_ = Node::HierarchyRevision();
    return owner_;
}

bool Collider::Unmoved(b2Body& target) const {
    if (&BodyLink::Of(target)->GetNode() != &GetNode()) return false;
    Vec3 scale = GetNode().WorldScale();
    return scale.x == builtFrame_.scale.x && scale.y == builtFrame_.scale.y;
}

b2Body* Collider::Target(Body* owner) {
    if (owner != nullptr) return &owner->Link(*world_).Get();
    // A default b2BodyDef is static, and the null owner keeps the link simulated whatever the
    // node's flags.
    if (!ownBody_) ownBody_ = std::make_unique<BodyLink>(*world_, GetNode(), b2BodyDef{}, nullptr);
    return &ownBody_->Get();
}

void Collider::Build(b2Body& target, const ShapeFrame& frame) {
    physics::ShapeList shapes;
    BuildShapes(shapes, frame);
    b2Filter filter = Filter();
    // Build runs again on each change of frame or body, so reported_ limits this warning to one
    // per collider.
    if (!shapes.Problem().empty() && !reported_) {
        reported_ = true;
        log::Warn("{} on {} has {}; that part of it is left out", TypeName(), GetNode().Label(),
                  shapes.Problem());
    }
    for (auto& shape : shapes.Shapes()) {
        b2FixtureDef def;
        // CreateFixture clones the shape, so the list may die at the end of Build.
        def.shape = shape.get();
        def.density = density;
        def.friction = friction;
        def.restitution = restitution;
        def.isSensor = isTrigger;
        def.filter = filter;
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
        fixtures_.push_back(target.CreateFixture(&def));
    }
    builtOn_ = &target;
    builtFrame_ = frame;
    BodyLink& link = *BodyLink::Of(target);
    link.Attach(*this);
    // Box2D recomputes mass from densities as fixtures come and go, which would override a mass
    // set on the Body, so it is applied again last.
    link.ApplyMass();
}

b2Filter Collider::Filter() {
    const physics::CollisionLayers& layers = world_->Layers();
    bool known = layers.Has(layer);
    bool fits = group >= std::numeric_limits<std::int16_t>::min() && group <= std::numeric_limits<std::int16_t>::max();
    if ((!known || !fits) && !layerReported_) {
        layerReported_ = true;
        if (!known)
            log::Warn("{} on {} is on layer \"{}\", which {} does not name; it is on Default", TypeName(),
                      GetNode().Label(), layer, physics::CollisionLayers::kFile);
        if (!fits)
            log::Warn("{} on {} has group {}, beyond -32768 to 32767; it is in none", TypeName(), GetNode().Label(),
                      group);
    }
    // The two fallbacks are independent: group 40000 on a known layer keeps the layer and gets
    // group 0.
    return layers.Filter(known ? layer : physics::CollisionLayers::kDefault, fits ? group : 0);
}

void Collider::DropFixtures() {
    b2Body* body = builtOn_;
    builtOn_ = nullptr;
    if (body == nullptr) return;
    // Box2D reports the end of every touching contact here; the world queues them.
    for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
    fixtures_.clear();
    BodyLink& link = *BodyLink::Of(*body);
    link.Detach(*this);
    link.ApplyMass();
}

// Called while the body is being destroyed, so it only forgets pointers and leaves Box2D alone.
// With builtOn_ null, the next Sync that wants the collider in builds afresh.
void Collider::FixturesLost() {
    fixtures_.clear();
    builtOn_ = nullptr;
}

}  // namespace kl
