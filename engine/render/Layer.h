#pragma once
// What a camera draws: the game world, the user interface, or both. Each drawable belongs
// to one layer; each camera sees a set of them.
namespace kl {

enum class Layer { World = 1, UI = 2 };

enum class CullingMask { World = 1, UI = 2, Everything = 3 };

inline bool Sees(CullingMask mask, Layer layer) {
    return (static_cast<int>(mask) & static_cast<int>(layer)) != 0;
}

}  // namespace kl
