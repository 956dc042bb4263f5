/*
 * Shared helpers for the moving hazards: a check that the path is complete, a teleport to its
 * start, the endless two-leg tween and the table of ease names. A hazard checks its path first,
 * since the sequence builder takes the points by reference and cannot cope with a missing one.
 */
#include "game/stage/MovePath.h"

#include "engine/log/Log.h"
#include "engine/physics/Body.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tweens.h"

namespace kl {

Tween BuildMoveSequence(Tweens& tweens, Node& mover, const Node& startPoint, const Node& endPoint,
                        float legSeconds, Ease ease) {
    Tween sequence = tweens.Sequence();
    // The ease applies to one leg, not to the round trip, so a full loop lasts twice `legSeconds`:
    // 2 seconds for legs of 1.
    sequence.Append(tweens.Move(mover, endPoint.Position(), legSeconds).SetEase(ease));
    sequence.Append(tweens.Move(mover, startPoint.Position(), legSeconds).SetEase(ease));
    sequence.SetLoops(Tween::kForever);
    return sequence;
}

void PlaceAt(Node& mover, Vec3 position) {
    mover.SetPosition(position);
    // The body keeps a position of its own, so moving the node alone would leave the body behind.
    // The physics world is flat, so z goes to the node alone.
    if (auto* body = mover.Get<Body>()) body->SetPhysicsPosition({position.x, position.y});
}

bool PathIsSet(const Node& owner, const Node* startPoint, const Node* endPoint, const Node* mover) {
    if (startPoint != nullptr && endPoint != nullptr && mover != nullptr) return true;
    // The first gap found is the one named, in the order start point, end point, spike.
    log::Warn("Hazard {} stands still: its {} is not set", owner.Label(),
              startPoint == nullptr ? "start point" : endPoint == nullptr ? "end point" : "spike");
    return false;
}

std::vector<std::pair<std::string, Ease>> EaseNames() {
    std::vector<std::pair<std::string, Ease>> names;
    // Counts on the ease values running from 0 to Count without gaps.
    for (int i = 0; i < static_cast<int>(Ease::Count); ++i) {
        auto ease = static_cast<Ease>(i);
        names.emplace_back(std::string(EaseName(ease)), ease);
    }
    return names;
}

}  // namespace kl
