#pragma once
// Lookups in a stage's tree that still see it while it is being destroyed: the scene's own
// lookups skip nodes marked for destroy, but a destroy step must still reach the sprites
// and nodes whose tweens it ends.
#include "engine/scene/Node.h"

#include <vector>

namespace kl {

// Every component of type T on `root` and the active nodes below it, `root` included when
// it is active, in hierarchy order, whether or not the tree is marked for destroy.
template <class T>
void CollectInActiveTree(const Node& root, std::vector<T*>& out) {
    if (!root.ActiveSelf()) return;
    for (auto& c : root.Components())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (int i = 0; i < root.ChildCount(); ++i) CollectInActiveTree(root.Child(i), out);
}

template <class T>
std::vector<T*> ComponentsInActiveTree(const Node& root) {
    std::vector<T*> out;
    CollectInActiveTree(root, out);
    return out;
}

template <class T>
T* FirstInActiveTree(const Node& root) {
    auto all = ComponentsInActiveTree<T>(root);
    return all.empty() ? nullptr : all.front();
}

}  // namespace kl
