/*
 * Runs the fixed physics step and keeps the lists of body links, colliders and joints that take
 * part in it. Node poses go into Box2D before the world step and come back after it, and only then
 * do trigger handlers run, so they see the nodes where the step left them. The lists hold plain
 * pointers, so whatever registers must unregister before it dies.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/content/ContentPath.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsDebugLines.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <utility>

namespace kl {

PhysicsWorld::PhysicsWorld() : world_(physics::ToB2(kGravity)) {
    world_.SetContactListener(&contacts_);
    b2BodyDef ground;
    // A default body definition is static and sits at the origin. Joints without a connected body
    // attach to this one.
    ground_ = world_.CreateBody(&ground);
}

// contacts_ is declared after world_ and so is destroyed first; this keeps the world from holding
// a pointer to a dead listener.
PhysicsWorld::~PhysicsWorld() { world_.SetContactListener(nullptr); }

void PhysicsWorld::Step() {
    SyncMembership();
    PushNodePoses();
    world_.Step(Clock::kPhysicsStep, kVelocityIterations, kPositionIterations);
    // Counted before delivery, so a trigger handler that asks for StepCount finds this step
    // included.
    ++steps_;
    PullBodyPoses();
    DeliverContacts();
}

Vec2 PhysicsWorld::Gravity() const { return physics::FromB2(world_.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) { world_.SetGravity(physics::ToB2(gravity)); }

const physics::CollisionLayers& PhysicsWorld::Layers() {
    // A table given to SetLayers before the first use means the content file is not read at all.
    if (!layers_) layers_ = physics::CollisionLayers::Read(content::ContentRoot());
    return *layers_;
}

void PhysicsWorld::SetLayers(physics::CollisionLayers layers) { layers_ = std::move(layers); }

std::vector<DebugLine> PhysicsWorld::DebugLines() const {
    return physics::PhysicsDebugLines(world_);
}

void PhysicsWorld::Unregister(physics::BodyLink& link) {
    std::erase(links_, &link);
    // The cached pull order may still hold this link; the new revision forces a rebuild before the
    // next pull walks it.
    ++bodiesRevision_;
}

void PhysicsWorld::Unregister(Collider& collider) { std::erase(colliders_, &collider); }

void PhysicsWorld::Unregister(Joint& joint) { std::erase(joints_, &joint); }

void PhysicsWorld::SyncMembership() {
    // Bodies first, so colliders and joints see which bodies are in.
    for (physics::BodyLink* link : links_) link->SetSimulated(link->WantsSimulation());
    for (Collider* collider : colliders_) collider->Sync();
    for (Joint* joint : joints_) joint->TryMake();
}

void PhysicsWorld::PushNodePoses() {
    for (physics::BodyLink* link : links_) link->PushNodePose(Clock::kPhysicsStep);
}

void PhysicsWorld::PullBodyPoses() {
    // A parent written after its child would carry the child off its body's pose.
    if (pullOrderBodies_ != bodiesRevision_ || pullOrderHierarchy_ != Node::HierarchyRevision() ||
        pullOrder_.size() != links_.size()) {
        std::vector<std::pair<int, physics::BodyLink*>> order;
        order.reserve(links_.size());
        for (physics::BodyLink* link : links_) order.emplace_back(link->Depth(), link);
        // Sorting by depth puts parents first, and the stable sort keeps links of equal depth in
        // the order they were made. Depths 2, 0, 1, 0 become 0, 0, 1, 2. The result is kept until
        // a body or the hierarchy changes.
        std::stable_sort(order.begin(), order.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        pullOrder_.clear();
        for (auto& [depth, link] : order) pullOrder_.push_back(link);
        pullOrderBodies_ = bodiesRevision_;
        pullOrderHierarchy_ = Node::HierarchyRevision();
    }
    for (physics::BodyLink* link : pullOrder_) link->PullNodePose();
}

void PhysicsWorld::DeliverContacts() {
    // A handler can cause new events and end up here again. The nested call returns, and the loop
    // already running picks the events up, so one event's handlers finish before the next event
    // starts.
    if (delivering_) return;
    delivering_ = true;
    struct Done {
        bool& flag;
        // Clearing the flag in a destructor also covers a handler that throws; a flag left set
        // would stop all later deliveries.
        ~Done() { flag = false; }
    } done{delivering_};
    while (auto event = contacts_.Next()) Deliver(*event);
}

void PhysicsWorld::Deliver(const physics::TriggerEvent& event) {
    bool enter = event.kind == physics::TriggerEvent::Kind::Enter;
    auto tell = [enter](Node& node, const Weak<Collider>& other) {
        // Handlers may add components to the node, so go by a copy of the list.
        std::vector<Weak<Component>> hearers;
        for (auto& c : node.Components()) hearers.emplace_back(c.get());
        for (auto& hearer : hearers) {
            Component* c = hearer.Get();
            // Looked up again for each hearer, since the handler before it may have destroyed the
            // other collider.
            Collider* o = other.Get();
            if (c == nullptr || o == nullptr) continue;
            if (!c->IsCreated() || c->IsMarkedForDestroy() || !c->GetNode().ActiveInHierarchy()) continue;
            if (enter) {
                c->OnTriggerEnter(*o);
            } else {
                c->OnTriggerExit(*o);
            }
        }
    };
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (a == nullptr || b == nullptr) return;
    tell(a->GetNode(), event.b);
    // The handlers on the first node may have destroyed the second collider, so the earlier
    // pointer b is not used here.
    if (Collider* stillB = event.b.Get()) tell(stillB->GetNode(), event.a);
}

}  // namespace kl
