/*
 * Builds the box as one polygon, its four corners offset by half the size and each mapped through
 * the frame.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/ShapeList.h"

namespace kl {

void BoxCollider::BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const {
    Vec2 h = size_ * 0.5f;
    Vec2 o = Offset();
    out.AddPolygon({frame.Point({o.x - h.x, o.y - h.y}), frame.Point({o.x + h.x, o.y - h.y}),
                    frame.Point({o.x + h.x, o.y + h.y}), frame.Point({o.x - h.x, o.y + h.y})});
}

}  // namespace kl
