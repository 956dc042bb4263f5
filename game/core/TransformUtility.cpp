/*
 * Walks the child indices downwards; a childless node starts at -1 and skips the loop.
 */
#include "game/core/TransformUtility.h"

#include "engine/scene/Scene.h"

namespace kl {

void TransformUtility::DestroyAllChildren(Node& node) {
    for (int i = node.ChildCount() - 1; i >= 0; --i) node.GetScene().Destroy(node.Child(i));
}

}  // namespace kl
