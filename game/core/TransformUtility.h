#pragma once
// Helpers on the scene's transform tree.
#include "engine/scene/Node.h"

namespace kl {

struct TransformUtility {
    // Schedules every child of `node` for the scene's deferred destroy, last child first.
    // They stay in the tree, and counted, until the frame's destroy phase; children added
    // after the call in the same frame stay.
    static void DestroyAllChildren(Node& node);
};

}  // namespace kl
