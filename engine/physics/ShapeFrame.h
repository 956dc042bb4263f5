#pragma once
// Where a collider's shapes sit on the body they belong to: the collider node's pose in the
// body's frame, and the collider node's world scale, which a body's frame does not carry.
#include "engine/scene/Math.h"

#include <box2d/b2_math.h>

namespace kl {
class Node;
}

namespace kl::physics {

struct ShapeFrame {
    b2Vec2 position{0, 0};
    float angle = 0;  // radians
    Vec2 scale{1, 1};

    // The frame of the collider on `collider` within the body that sits on `body`.
    static ShapeFrame Between(const Node& body, const Node& collider);

    // A point in the collider node's local units: scaled, then turned and moved.
    b2Vec2 Point(Vec2 local) const { return Place({local.x * scale.x, local.y * scale.y}); }
    // A point already scaled: only turned and moved.
    b2Vec2 Place(Vec2 scaled) const;
    // A radius in local units grown by the larger scale, as a circle cannot stretch.
    float Radius(float radius) const;
    // Equal up to the float noise of the transform maths, so a collider riding on its body's
    // node is not rebuilt every step.
    bool SameAs(const ShapeFrame& other) const;
};

}  // namespace kl::physics
