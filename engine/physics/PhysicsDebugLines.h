#pragma once
// The physics overlay as lines in world units: the outline of every fixture of every body in
// the simulation and every joint, coloured by what it is.
#include "engine/scene/DebugLine.h"

#include <vector>

class b2World;

namespace kl::physics {

struct DebugColors {
    static constexpr Color kTrigger{0.95f, 0.8f, 0.2f, 1};
    static constexpr Color kStatic{0.5f, 0.9f, 0.5f, 1};
    static constexpr Color kKinematic{0.5f, 0.5f, 0.95f, 1};
    static constexpr Color kDynamic{0.95f, 0.6f, 0.6f, 1};
    static constexpr Color kSleeping{0.6f, 0.6f, 0.6f, 1};
    static constexpr Color kJoint{0.4f, 0.85f, 0.85f, 1};
};

// Circles are drawn with this many sides, plus a spoke that shows their turn.
constexpr int kCircleSides = 16;

std::vector<DebugLine> PhysicsDebugLines(const b2World& world);

}  // namespace kl::physics
