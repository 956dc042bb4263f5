/*
 * Hands the shape list the polygon's corners, with the collider's offset added before the frame
 * scales, turns and moves them.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/physics/ShapeList.h"

namespace kl {

void PolygonCollider::BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const {
    std::vector<b2Vec2> outline;
    for (Vec2 p : points_) outline.push_back(frame.Point(Offset() + p));
    out.AddPolygon(std::move(outline));
}

}  // namespace kl
