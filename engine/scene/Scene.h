#pragma once
// The one scene of the game: the tree of nodes, the components' lifecycle and lookups.
//
// Lifecycle of a component:
//   creation step   when it is added (at once at run time; at the end of the batch for a
//                   loaded scene or an instantiated template, in content order, those whose
//                   type asks to come first ahead of the rest). A component on an inactive
//                   node is created when its node first becomes active in the hierarchy.
//                   One that throws is logged and its component disabled; the rest go on.
//   first frame     once, before its first physics step and its first per-frame step.
//   per frame, late per frame, physics step   while enabled on an active node.
//   destroy step    when its node or itself is destroyed (deferred to the end of the
//                   frame; every destroy step runs while the tree is still whole).
// The frame order is in engine/time/FrameLoop.h.
#include "engine/routine/Scheduler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Services.h"
#include "engine/scene/Template.h"

#include <string>
#include <vector>

namespace kl {

class Scene {
public:
    explicit Scene(Scheduler& routines) : routines_(routines) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Scheduler& Routines() const { return routines_; }

    // Building.
    Node& CreateNode(std::string name, Node* parent = nullptr);
    template <class T, class... Args>
    T& AddComponent(Node& node, Args&&... args);
    // Creation steps of components added between these run when the outermost batch ends.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    // Runs `build` (which returns a Node&) inside a batch that ends however `build` leaves:
    // a fault halfway must not leave every later addition waiting for a batch end.
    template <class Build>
    Node& InBatch(Build&& build);
    Node& Instantiate(const Template& source, Node* parent);

    // Deferred destroy: carried out in the frame's destroy phase. The node drops out of
    // every lookup at once.
    void Destroy(Node& node);
    void Destroy(Component& component);

    // Lookups over the whole scene, skipping inactive and destroyed nodes, hierarchy order.
    template <class T>
    T* FindFirst() const;
    template <class T>
    std::vector<T*> FindAll() const;
    int RootCount() const { return static_cast<int>(roots_.size()); }
    Node& Root(int index) const { return *roots_.at(index); }

    // The run time's services (Services.h); the run time hands them over once, before any
    // component is added.
    Services& GetServices() const;
    void Serve(Services& services) { services_ = &services; }

    // The frame's steps, called by the frame loop.
    void RunFirstFrameSteps();
    void RunPhysicsSteps();
    void RunFrameSteps();
    void RunLateFrameSteps();
    void RunDeferredDestroys();
    // Destroys every node at once, destroy steps first; for shutting down.
    void DestroyAll();

    // Called by Node.
    void NodeActivated(Node& node);
    void NodeReparented(Node& node, Node* oldParent, Node* newParent);

private:
    void Adopt(Node& node, std::unique_ptr<Component> component);
    void Create(Component& component);
    // Now when its node is active in the hierarchy, else when the node becomes so.
    void CreateOnceActive(Component& component);
    template <class Hook>
    void RunLive(Hook hook, bool needStarted);
    void RunDestroyHook(Component& component);
    void RunDestroyHooks(Node& node);
    void Free(Node& node);
    void Unlist(Component& component);

    Scheduler& routines_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> live_;            // created, in creation order
    std::vector<Component*> awaitingStart_;   // created, first frame not yet run
    std::vector<Component*> awaitingCreate_;  // added, creation step not yet run
    std::vector<Component*> batch_;
    std::vector<Object*> destroyQueue_;
    int batchDepth_ = 0;
    Services* services_ = nullptr;
};

template <class T, class... Args>
T& Scene::AddComponent(Node& node, Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Adopt(node, std::move(component));
    return ref;
}

template <class Build>
Node& Scene::InBatch(Build&& build) {
    BeginBatch();
    Node* root = nullptr;
    try {
        root = &build();
    } catch (...) {
        EndBatch();
        throw;
    }
    EndBatch();
    return *root;
}

template <class T, class... Args>
T& Node::Add(Args&&... args) {
    return scene_->AddComponent<T>(*this, std::forward<Args>(args)...);
}

template <class T>
T* Scene::FindFirst() const {
    for (auto& root : roots_) {
        if (root->IsMarkedForDestroy()) continue;
        if (T* t = root->FindInChildren<T>()) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindAll() const {
    std::vector<T*> out;
    for (auto& root : roots_) {
        if (root->IsMarkedForDestroy()) continue;
        auto part = root->FindAllInChildren<T>();
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace kl
