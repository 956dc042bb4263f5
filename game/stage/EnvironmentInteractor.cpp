#include "game/stage/EnvironmentInteractor.h"

#include "engine/scene/Node.h"

namespace kl {

EnvironmentInteractor* EnvironmentInteractor::On(const Node& node) {
    // A node waiting to be destroyed still exists, but its contacts must no longer count as the
    // man's.
    if (node.IsMarkedForDestroy()) return nullptr;
    return node.Get<EnvironmentInteractor>();
}

}  // namespace kl
