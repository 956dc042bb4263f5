#pragma once
// A line in world units for the debug overlay: the physics world describes its colliders
// and joints as lines, the renderer draws them over the world camera when asked to.
#include "engine/scene/Math.h"

namespace kl {

struct DebugLine {
    Vec2 from;
    Vec2 to;
    Color color;
};

}  // namespace kl
