#include "engine/scene/Node.h"

#include "engine/scene/Scene.h"

#include <algorithm>

namespace kl {

const std::string& Node::SourceFile() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (!n->sourceFile_.empty()) return n->sourceFile_;
    return sourceFile_;
}

std::string Node::Label() const {
    const std::string& file = SourceFile();
    return "\"" + name_ + "\"" + (file.empty() ? "" : " in " + file);
}

namespace {
std::uint64_t poseClock = 0;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n != nullptr; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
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
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = WorldScale();
    Node* old = parent_;
    scene_->NodeReparented(*this, old, parent);
    if (keepWorldPose) {
        SetPosition(position);
        SetRotation(rotation);
        Vec3 parentScale = parent_ ? parent_->WorldScale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b == 0 ? a : a / b; };
        SetLocalScale({div(scale.x, parentScale.x), div(scale.y, parentScale.y),
                       div(scale.z, parentScale.z)});
    }
    Touch();
}

void Node::Touch() { poseRevision_ = ++poseClock; }

std::uint64_t Node::PoseRevision() const {
    std::uint64_t revision = 0;
    for (const Node* n = this; n != nullptr; n = n->parent_)
        revision = std::max(revision, n->poseRevision_);
    return revision;
}

void Node::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}

Vec3 Node::Position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Node::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Node::SetLocalRotation(Quat q) {
    localRotation_ = q;
    Touch();
}

Quat Node::Rotation() const { return parent_ ? parent_->Rotation() * localRotation_ : localRotation_; }

void Node::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->Rotation().Inverse() * q : q);
}

void Node::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Vec3 Node::WorldScale() const {
    return parent_ ? Vec3::Scale(parent_->WorldScale(), localScale_) : localScale_;
}

Vec3 Node::TransformPoint(Vec3 local) const {
    return Position() + Rotation().Rotate(Vec3::Scale(WorldScale(), local));
}

Vec3 Node::InverseTransformPoint(Vec3 world) const {
    Vec3 v = Rotation().Inverse().Rotate(world - Position());
    Vec3 s = WorldScale();
    auto div = [](float a, float b) { return b == 0 ? 0 : a / b; };
    return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

Scene& Component::GetScene() const { return node_->GetScene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    OnEnabledChanged();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_->ActiveInHierarchy(); }

bool Component::IsMarkedForDestroy() const { return markedForDestroy_ || node_->IsMarkedForDestroy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetScene().Routines().Start(std::move(routine), LifeToken(), node_->Name());
}

void Component::StopRoutine(RoutineHandle handle) { GetScene().Routines().Stop(handle); }

}  // namespace kl
