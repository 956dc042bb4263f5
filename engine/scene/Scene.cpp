#include "engine/scene/Scene.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace kl {

Scene::~Scene() { DestroyAll(); }

Services& Scene::GetServices() const {
    if (services_ == nullptr) throw std::logic_error("a scene outside a run time has no services");
    return *services_;
}

Node& Scene::CreateNode(std::string name, Node* parent) {
    std::unique_ptr<Node> node(new Node(*this, std::move(name)));
    Node& ref = *node;
    if (parent) {
        ref.parent_ = parent;
        parent->children_.push_back(std::move(node));
    } else {
        roots_.push_back(std::move(node));
    }
    return ref;
}

void Scene::NodeReparented(Node& node, Node* oldParent, Node* newParent) {
    auto& from = oldParent ? oldParent->children_ : roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& n) { return n.get() == &node; });
    std::unique_ptr<Node> owned = std::move(*it);
    from.erase(it);
    node.parent_ = newParent;
    (newParent ? newParent->children_ : roots_).push_back(std::move(owned));
    if (node.ActiveInHierarchy()) NodeActivated(node);
}

void Scene::Adopt(Node& node, std::unique_ptr<Component> component) {
    component->node_ = &node;
    Component& ref = *component;
    node.components_.push_back(std::move(component));
    if (batchDepth_ > 0) {
        batch_.push_back(&ref);
    } else {
        CreateOnceActive(ref);
    }
}

void Scene::CreateOnceActive(Component& component) {
    if (component.GetNode().ActiveInHierarchy()) {
        Create(component);
    } else {
        awaitingCreate_.push_back(&component);
    }
}

void Scene::Create(Component& component) {
    component.created_ = true;
    live_.push_back(&component);
    awaitingStart_.push_back(&component);
    try {
        component.OnCreate();
    } catch (...) {
        // A creation step that fails leaves its component half made: it is switched off
        // rather than run, and the rest of its batch is still created.
        component.SetEnabled(false);
        log::Error("creation step of a component on node {} failed: {}; the component is disabled",
                   component.GetNode().Label(), DescribeFault(std::current_exception()));
    }
}

void Scene::EndBatch() {
    if (--batchDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(batch_);
    std::stable_sort(batch.begin(), batch.end(), [](Component* a, Component* b) {
        return a->CreationOrder() < b->CreationOrder();
    });
    for (Component* c : batch) CreateOnceActive(*c);
}

Node& Scene::Instantiate(const Template& source, Node* parent) {
    return InBatch([&]() -> Node& { return source.Build(*this, parent); });
}

void Scene::NodeActivated(Node&) {
    // Components whose node has just become active get their creation step, in the order
    // they were added. They leave the waiting list first: a creation step may add more.
    std::vector<Component*> ready;
    std::erase_if(awaitingCreate_, [&](Component* c) {
        if (!c->GetNode().ActiveInHierarchy()) return false;
        ready.push_back(c);
        return true;
    });
    for (Component* c : ready) Create(*c);
}

// What already goes with a destroyed node is not queued again: the node frees it, and a
// second entry would point at freed memory once a destroy step asks for it.
void Scene::Destroy(Node& node) {
    if (node.IsMarkedForDestroy()) return;
    node.markedForDestroy_ = true;
    destroyQueue_.push_back(&node);
}

void Scene::Destroy(Component& component) {
    if (component.IsMarkedForDestroy()) return;
    component.markedForDestroy_ = true;
    destroyQueue_.push_back(&component);
}

void Scene::RunFirstFrameSteps() {
    std::vector<Component*> waiting;
    waiting.swap(awaitingStart_);
    for (std::size_t i = 0; i < waiting.size(); ++i) {
        Component* c = waiting[i];
        if (c->IsActiveAndEnabled() && !c->destroyHookRun_) {
            c->started_ = true;
            c->OnFirstFrame();
        } else {
            awaitingStart_.push_back(c);
        }
    }
}

template <class Hook>
void Scene::RunLive(Hook hook, bool needStarted) {
    std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i];
        if (c == nullptr || c->destroyHookRun_) continue;
        if (needStarted && !c->started_) continue;
        if (!c->IsActiveAndEnabled()) continue;
        hook(*c);
    }
}

void Scene::RunPhysicsSteps() {
    RunLive([](Component& c) { c.OnPhysicsStep(); }, true);
}

void Scene::RunFrameSteps() {
    RunLive([](Component& c) { c.OnFrame(); }, true);
}

void Scene::RunLateFrameSteps() {
    RunLive([](Component& c) { c.OnLateFrame(); }, true);
}

void Scene::RunDestroyHook(Component& component) {
    if (!component.created_ || component.destroyHookRun_) return;
    component.destroyHookRun_ = true;
    component.OnDestroyed();
}

void Scene::RunDestroyHooks(Node& node) {
    // By index: a destroy step may add components or children to the dying node.
    for (std::size_t i = 0; i < node.components_.size(); ++i) RunDestroyHook(*node.components_[i]);
    for (std::size_t i = 0; i < node.children_.size(); ++i) RunDestroyHooks(*node.children_[i]);
}

void Scene::Unlist(Component& component) {
    std::replace(live_.begin(), live_.end(), &component, static_cast<Component*>(nullptr));
    std::erase(awaitingStart_, &component);
    std::erase(awaitingCreate_, &component);
    std::erase(batch_, &component);
}

void Scene::Free(Node& node) {
    for (auto& child : node.children_) Free(*child);
    for (auto& c : node.components_) Unlist(*c);
}

void Scene::RunDeferredDestroys() {
    // Destroy steps may destroy more; keep going until the queue is empty.
    while (!destroyQueue_.empty()) {
        std::vector<Object*> queue;
        queue.swap(destroyQueue_);
        // 1. Every destroy step, while the tree is whole.
        for (Object* o : queue) {
            if (auto* node = dynamic_cast<Node*>(o)) {
                RunDestroyHooks(*node);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                RunDestroyHook(*c);
            }
        }
        // 2. Then the objects go: lone components first, then each destroyed subtree
        // whose root is not itself under another destroyed node.
        std::vector<Node*> nodes;
        std::vector<Component*> components;
        for (Object* o : queue) {
            if (auto* node = dynamic_cast<Node*>(o)) nodes.push_back(node);
            if (auto* c = dynamic_cast<Component*>(o)) components.push_back(c);
        }
        for (Component* c : components) {
            if (c->GetNode().IsMarkedForDestroy()) continue;  // goes with its node
            Unlist(*c);
            std::erase_if(c->node_->components_, [&](auto& p) { return p.get() == c; });
        }
        for (Node* node : nodes) {
            bool underAnother = false;
            for (Node* p = node->parent_; p; p = p->parent_)
                if (std::find(nodes.begin(), nodes.end(), p) != nodes.end()) underAnother = true;
            if (underAnother) continue;
            Free(*node);
            auto& siblings = node->parent_ ? node->parent_->children_ : roots_;
            std::erase_if(siblings, [&](auto& n) { return n.get() == node; });
        }
    }
    std::erase(live_, nullptr);
}

void Scene::DestroyAll() {
    for (auto& root : roots_) Destroy(*root);
    RunDeferredDestroys();
}

}  // namespace kl
