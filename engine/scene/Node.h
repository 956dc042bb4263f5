#pragma once
// A node of the scene's tree: a name, an active flag, a transform and components. The
// parent owns its children, the node owns its components.
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kl {

class Node : public Object {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Scene& GetScene() const { return *scene_; }
    // The content file this node was built from (its own or its nearest ancestor's), empty
    // for nodes made in code; and the name for messages: "\"Man\" in stages/stage-01.json".
    const std::string& SourceFile() const;
    void SetSourceFile(std::string file) { sourceFile_ = std::move(file); }
    std::string Label() const;

    // Activity: a node acts only when it and all its ancestors are active.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const { return activityValid_ ? activeInHierarchy_ : UpdateActivity(); }
    void SetActive(bool active);
    // True once the node or an ancestor is marked for destroy at the end of the frame.
    bool IsMarkedForDestroy() const;

    // The tree. Re-parenting appends the node as the new parent's last child.
    Node* Parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node& Child(int index) const { return *children_.at(index); }
    Node* FindChild(std::string_view name) const;
    void SetParent(Node* parent, bool keepWorldPose = true);

    // Transform. Positions are 3D; a 2D game uses x and y. Euler angles read in [0, 360).
    // World values are worked out from the parent's when first read after a write to this
    // node or an ancestor, and kept until the next such write.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Vec3 Position() const { return World().position; }
    void SetPosition(Vec3 p);
    Quat LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Quat Rotation() const { return World().rotation; }
    void SetRotation(Quat q);
    Vec3 LocalEulerAngles() const { return localRotation_.Euler(); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }
    Vec3 EulerAngles() const { return Rotation().Euler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    Vec3 WorldScale() const { return World().scale; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    // Grows whenever this node's or an ancestor's transform is written, so a body can tell
    // whether its node was moved since it last looked.
    std::uint64_t PoseRevision() const { return World().revision; }

    // The 2D pose, for physics: the world turn about z in radians, and a write of the world
    // x, y and turn that keeps z. Without Euler angles, so a pose carried from a body to its
    // node and back loses nothing to them; a node tilted out of the plane goes the Euler way.
    float WorldTurn() const;
    void SetWorldPose2D(Vec2 position, float turn);
    // The same, given also the turn's cosine and sine, which a physics body has at hand.
    void SetWorldPose2D(Vec2 position, float turn, float turnCos, float turnSin);
    // Grows whenever any node of any scene changes parent, so that what hangs on the shape
    // of the tree can tell whether to look again.
    static std::uint64_t HierarchyRevision();

    // Components.
    template <class T, class... Args>
    T& Add(Args&&... args);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // The first component of type T on this node, enabled or not.
    template <class T>
    T* Get() const;
    // All components of type T on this node and below, this node included, skipping
    // inactive nodes and nodes marked for destroy, in hierarchy order.
    //
    // A search that starts inside a tree being destroyed still sees that tree: its destroy
    // steps must reach their own parts (to end their tweens, say), while every search from
    // outside has lost it at once.
    template <class T>
    std::vector<T*> FindAllInChildren() const;
    template <class T>
    T* FindInChildren() const;

private:
    friend class Scene;
    Node(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}
    template <class T>
    void Collect(std::vector<T*>& out, bool firstOnly, bool insideDyingTree) const;
    struct WorldPose {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        std::uint64_t revision = 0;
    };
    const WorldPose& World() const {
        if (!worldValid_) UpdateWorld();
        return world_;
    }
    void UpdateWorld() const;
    bool UpdateActivity() const;
    void Touch();
    // Marks this node and everything below it for working out again. A node marked is
    // always below nodes that are not, so the walk stops at one already marked.
    void InvalidateWorld();
    void InvalidateActivity();

    Scene* scene_;
    std::string name_;
    std::string sourceFile_;
    bool active_ = true;
    bool markedForDestroy_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    std::uint64_t poseRevision_ = 0;
    mutable WorldPose world_;
    mutable bool worldValid_ = false;
    mutable bool activeInHierarchy_ = true;
    mutable bool activityValid_ = false;
};

template <class T>
T* Node::Get() const {
    bool insideDyingTree = IsMarkedForDestroy();
    for (auto& c : components_) {
        if (!insideDyingTree && c->IsMarkedForDestroy()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
void Node::Collect(std::vector<T*>& out, bool firstOnly, bool insideDyingTree) const {
    if (!active_ || (markedForDestroy_ && !insideDyingTree)) return;
    for (auto& c : components_) {
        if (!insideDyingTree && c->IsMarkedForDestroy()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    for (auto& child : children_) {
        child->Collect(out, firstOnly, insideDyingTree);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
std::vector<T*> Node::FindAllInChildren() const {
    std::vector<T*> out;
    if (ActiveInHierarchy()) Collect(out, false, IsMarkedForDestroy());
    return out;
}

template <class T>
T* Node::FindInChildren() const {
    std::vector<T*> out;
    if (ActiveInHierarchy()) Collect(out, true, IsMarkedForDestroy());
    return out.empty() ? nullptr : out.front();
}

template <class T>
T* Component::Get() const {
    return node_->Get<T>();
}

}  // namespace kl
