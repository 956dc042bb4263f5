/*
 * Keeps each node's local pose and active flag as the truth, and works out world pose and
 * hierarchy activity from the parent chain on demand. Setters change the local value and mark the
 * cached results of the subtree invalid; the next read fills them again. World setters convert to
 * local values through the parent first. The component methods at the end reach the scene and its
 * scheduler through the node.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kl {

const std::string& Node::SourceFile() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (!n->sourceFile_.empty()) return n->sourceFile_;
    // Empty here; returning the member keeps the reference from pointing at a temporary.
    return sourceFile_;
}

std::string Node::Label() const {
    const std::string& file = SourceFile();
    return "\"" + name_ + "\"" + (file.empty() ? "" : " in " + file);
}

namespace {
// Shared by all nodes, so a later change anywhere gets a higher number and revisions of different
// nodes can be compared.
std::uint64_t poseClock = 0;
std::uint64_t hierarchyClock = 0;
}  // namespace

std::uint64_t Node::HierarchyRevision() { return hierarchyClock; }

// An inactive node does not ask its parent, so it may be valid below an invalid one. Its answer
// stays false whatever changes above, so InvalidateActivity may still stop early.
bool Node::UpdateActivity() const {
    activeInHierarchy_ = active_ && (parent_ == nullptr || parent_->ActiveInHierarchy());
    activityValid_ = true;
    return activeInHierarchy_;
}

void Node::InvalidateActivity() {
    if (!activityValid_) return;
    activityValid_ = false;
    for (auto& child : children_) child->InvalidateActivity();
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    InvalidateActivity();
    if (active && ActiveInHierarchy()) scene_->NodeActivated(*this);
}

bool Node::IsMarkedForDestroy() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (n->markedForDestroy_) return true;
    return false;
}

Node* Node::FindChild(std::string_view name) const {
    for (auto& child : children_)
        if (child->name_ == name) return child.get();
    return nullptr;
}

void Node::SetParent(Node* parent, bool keepWorldPose) {
    for (Node* n = parent; n != nullptr; n = n->parent_)
        if (n == this) return;  // a node cannot go under itself
    // The world pose must be read before the move, while the old parent still defines it.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = WorldScale();
    Node* old = parent_;
    // Worked out again under the new parent, before the scene tells anyone it moved.
    ++hierarchyClock;
    InvalidateWorld();
    InvalidateActivity();
    // parent_ is not assigned here, yet the lines below read it as the new parent, so this call
    // has to have set it by the time it returns.
    scene_->NodeReparented(*this, old, parent);
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        Vec3 parentScale = parent_ ? parent_->WorldScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        // World scale 3 under a parent of scale 2 gives local 1.5; under a parent scale of 0 the
        // world value is kept as it is.
        SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y),
                       div(scale.z, parentScale.z)});
    }
    // Needed even when the local pose is kept: the world pose may have changed, and only a new
    // revision shows that.
    Touch();
}

void Node::Touch() {
    poseRevision_ = ++poseClock;
    InvalidateWorld();
}

// A child's world pose is worked out from its parent's, so below an invalid node everything is
// already invalid and the walk can stop.
void Node::InvalidateWorld() {
    if (!worldValid_) return;
    worldValid_ = false;
    for (auto& child : children_) child->InvalidateWorld();
}

void Node::UpdateWorld() const {
    if (parent_ == nullptr) {
        world_ = {localPosition_, localRotation_, localScale_, poseRevision_};
    } else {
        const WorldPose& up = parent_->World();
        // Scale, then turn, then shift: local (1, 0) under a parent at (10, 0) with scale 2 and a
        // quarter turn becomes (2, 0), (0, 2), then (10, 2).
        world_.position = up.position + up.rotation.Rotate(Vec3::Scale(up.scale, localPosition_));
        world_.rotation = up.rotation * localRotation_;
        world_.scale = Vec3::Scale(up.scale, localScale_);
        // A parent that moved later than the node counts as a change of the node too.
        world_.revision = std::max(up.revision, poseRevision_);
    }
    worldValid_ = true;
}

void Node::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}

void Node::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Node::SetLocalRotation(Quat q) {
    localRotation_ = q;
    Touch();
}

void Node::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

void Node::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Vec3 Node::TransformPoint(Vec3 local) const {
    return Position() + Rotation().Rotate(Vec3::Scale(WorldScale(), local));
}

// Undoes TransformPoint's steps in reverse order. An axis scaled to 0 cannot be undone and yields
// 0.
Vec3 Node::InverseTransformPoint(Vec3 world) const {
    Vec3 v = Rotation().Inverse().Rotate(world - Position());
    Vec3 s = WorldScale();
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

float Node::WorldTurn() const {
    Quat q = Rotation();
    // A pure z turn holds the half angle's sine in z and cosine in w. The result is in radians and
    // may differ by a full turn from the angle once set.
    if (q.x == 0 && q.y == 0) return 2 * std::atan2(q.z, q.w);
    return EulerAngles().z * (std::numbers::pi_v<float> / 180);
}

void Node::SetWorldPose2D(Vec2 position, float turn) {
    SetWorldPose2D(position, turn, std::cos(turn), std::sin(turn));
}

// `turnCos` and `turnSin` must belong to `turn`: a tilted node uses only the angle, a flat one
// only the pair. World z is kept either way.
void Node::SetWorldPose2D(Vec2 position, float turn, float turnCos, float turnSin) {
    Quat world = Rotation();
    if (world.x != 0 || world.y != 0) {
        SetPosition({position.x, position.y, Position().z});
        Vec3 tilt = EulerAngles();
        SetEulerAngles({tilt.x, tilt.y, WrapDegrees(turn * (180 / std::numbers::pi_v<float>))});
        return;
    }
    // The half turn from the whole one's cosine and sine, by the formula that stays precise
    // on its side of the circle.
    Quat q;
    // The divisor never gets near 0, as the root is at least about 0.707 on either side. A quarter
    // turn (cosine 0, sine 1) gives w = z = 0.707; a half turn (cosine -1, sine 0) gives z = 1, w
    // = 0.
    if (turnCos >= 0) {
        q.w = std::sqrt((1 + turnCos) / 2);
        q.z = turnSin / (2 * q.w);
    } else {
        q.z = std::copysign(std::sqrt((1 - turnCos) / 2), turnSin);
        q.w = turnSin / (2 * q.z);
    }
    Vec3 p{position.x, position.y, Position().z};
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = parent_ ? parent_->Rotation().Inverse() * q : q;
    // Both fields are written first, so the whole move costs one revision.
    Touch();
    // A root's world pose is its local one: known now, not worked out at the next read.
    if (parent_ == nullptr) UpdateWorld();
}

// node_ is null until the component is attached, so this and the methods below that use the node
// cannot be called from a constructor.
Scene& Component::GetScene() const { return node_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Called after the flag is stored, so the hook reads the new value.
    OnEnabledChanged();
}

bool Component::IsMarkedForDestroy() const { return markedForDestroy_ || node_->IsMarkedForDestroy(); }

bool Component::IsActiveAndEnabled() const { return enabled_ && node_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetScene().Routines().Start(std::move(routine), LifeToken(), node_->Name());
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

}  // namespace kl
