/*
 * Adds one circle, its centre and its radius both put through the frame.
 */
#include "engine/physics/CircleCollider.h"

#include "engine/physics/ShapeList.h"

namespace kl {

void CircleCollider::BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const {
    out.AddCircle(frame.Point(Offset()), frame.Radius(radius_));
}

}  // namespace kl
