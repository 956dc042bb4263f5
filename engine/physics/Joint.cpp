/*
 * Ties a component's life to that of a Box2D joint. OnCreate registers with the physics world and
 * tries to make the joint at once; if that fails, the world tries again each step through TryMake.
 * Place works out the world anchors and the subclass's Make builds the joint from them.
 */
#include "engine/physics/Joint.h"

#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

namespace kl {

using physics::ToB2;

Joint::Joint(const JointDef& def) : JointDef(def) {}

// Cleans up a joint that did not go through OnDestroyed, which sets world_ to null and so leaves
// nothing to do here.
Joint::~Joint() {
    if (world_ == nullptr) return;
    if (joint_ != nullptr) world_->Raw().DestroyJoint(joint_);
    world_->Unregister(*this);
}

Joint* Joint::Of(b2Joint& joint) { return reinterpret_cast<Joint*>(joint.GetUserData().pointer); }

void Joint::OnCreate() {
    world_ = &GetScene().GetServices().physics;
    connected_ = Weak<Body>(connectedBody);
    world_->Register(*this);
    TryMake();
}

void Joint::OnDestroyed() {
    if (world_ == nullptr) return;
    if (joint_ != nullptr) world_->Raw().DestroyJoint(joint_);
    joint_ = nullptr;
    world_->Unregister(*this);
    world_ = nullptr;
}

bool Joint::TryMake() {
    if (joint_ != nullptr) return true;
    Body* own = GetNode().Get<Body>();
    if (own == nullptr) {
        Report("no Body on its node");
        return false;
    }
    Body* other = connected_.Get();
    // Without this check, a joint whose connected body was destroyed would look like one that
    // never had any, and would be pinned to the world.
    if (connected_.WasSet() && other == nullptr) return false;  // that body is gone for good
    if (other == own) {
        Report("its own body as the connected body");
        return false;
    }
    b2Body& a = other ? other->Link(*world_).Get() : world_->Ground();
    b2Body& b = own->Link(*world_).Get();
    joint_ = Make(world_->Raw(), Place(a, b));
    // This is the pointer that Of reads back, so it has to be set on each joint made.
    joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
    return true;
}

Joint::Anchors Joint::Place(b2Body& connected, b2Body& own) const {
    Anchors anchors{&connected, &own, {}, ToB2(GetNode().TransformPoint({anchor.x, anchor.y, 0}))};
    if (autoConnectedAnchor) {
        anchors.onConnected = anchors.onOwn;
    } else if (auto* link = physics::BodyLink::Of(connected)) {
        anchors.onConnected =
            ToB2(link->GetNode().TransformPoint({connectedAnchor.x, connectedAnchor.y, 0}));
    } else {
        // The ground body has no link, so the anchor is taken as a world point as it stands.
        anchors.onConnected = ToB2(connectedAnchor);
    }
    return anchors;
}

// TryMake runs again every step while the joint is not made, so the flag keeps the log to one
// warning per joint.
void Joint::Report(const char* problem) {
    if (reported_) return;
    reported_ = true;
    log::Warn("{} on {} has {}; it holds nothing", TypeName(), GetNode().Label(), problem);
}

}  // namespace kl
