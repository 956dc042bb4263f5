/*
 * Picks which target a screen point belongs to, in two stages. TopmostAt ranks the scene's hit
 * targets by camera depth, then pointer order. PressedAt starts from that winner and, if it takes
 * no presses, walks up the node tree with NodeOf and PressTakerOn.
 */
#include "engine/input/PointerTarget.h"

#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <climits>
#include <tuple>

namespace kl {

namespace {

int CameraDepth(const Scene& scene, Layer layer) {
    const Camera* camera = CameraFor(scene, layer);
    // Without a camera a target ranks lowest but can still win when nothing else is hit.
    return camera != nullptr ? camera->Depth() : INT_MIN;
}

const Node* NodeOf(const PointerTarget& target) {
    const auto* component = dynamic_cast<const Component*>(&target);
    return component != nullptr ? &component->GetNode() : nullptr;
}

PointerTarget* PressTakerOn(const Node& node) {
    for (auto& component : node.Components())
        if (auto* target = dynamic_cast<PointerTarget*>(component.get());
            target != nullptr && target->TakesPresses() && component->IsActiveAndEnabled())
            return target;
    return nullptr;
}

}  // namespace

PointerTarget* PointerTarget::TopmostAt(const Scene& scene, Vec2 screen) {
    PointerTarget* top = nullptr;
    std::tuple<int, int> topRank{INT_MIN, INT_MIN};
    for (PointerTarget* target : scene.FindAll<PointerTarget>()) {
        if (!target->HitBy(screen)) continue;
        // Tuples compare left to right: depth 1 with order -3 beats depth 0 with order 5.
        std::tuple<int, int> rank{CameraDepth(scene, target->PointerLayer()), target->PointerOrder()};
        // Hierarchy order: a later target of the same rank lies on top.
        if (top == nullptr || rank >= topRank) {
            top = target;
            topRank = rank;
        }
    }
    return top;
}

PointerTarget* PointerTarget::PressedAt(const Scene& scene, Vec2 screen) {
    PointerTarget* top = TopmostAt(scene, screen);
    if (top == nullptr || top->TakesPresses()) return top;
    // Ancestors are not asked HitBy, so a label overhanging its button still presses it.
    for (const Node* node = NodeOf(*top); node != nullptr; node = node->Parent())
        if (PointerTarget* taker = PressTakerOn(*node)) return taker;
    return nullptr;
}

}  // namespace kl
