/*
 * Combines the alpha and the two input switches of nested groups by walking from a node up to the
 * root through one shared helper. The alpha query visits the whole chain, while the two yes-or-no
 * queries stop early.
 */
#include "engine/ui/ScreenGroup.h"

#include "engine/scene/Node.h"

namespace kl {

namespace {

// Calls `visit` on every enabled group on `node` and up its ancestors, until it returns false.
template <class Visit>
void ForEachGroupAbove(const Node& node, Visit visit) {
    for (const Node* n = &node; n != nullptr; n = n->Parent())
        for (auto& component : n->Components())
            if (auto* group = dynamic_cast<const ScreenGroup*>(component.get()); group != nullptr && group->Enabled())
                if (!visit(*group)) return;
}

}  // namespace

void ScreenGroup::SetAlpha(float a) { alpha = std::clamp(a, 0.0f, 1.0f); }

float ScreenGroup::AlphaAbove(const Node& node) {
    float product = 1;
    // Groups of 0.5 and 0.8 give 0.4; with no enabled group the product stays 1.
    ForEachGroupAbove(node, [&](const ScreenGroup& g) {
        product *= g.Alpha();
        return true;
    });
    return product;
}

bool ScreenGroup::InteractableAbove(const Node& node) {
    bool all = true;
    // The assigned value is also the walk's answer, so the first false is kept and ends the
    // search.
    ForEachGroupAbove(node, [&](const ScreenGroup& g) { return all = g.interactable; });
    return all;
}

bool ScreenGroup::BlocksInputAbove(const Node& node) {
    bool all = true;
    ForEachGroupAbove(node, [&](const ScreenGroup& g) { return all = g.blocksInput; });
    return all;
}

}  // namespace kl
