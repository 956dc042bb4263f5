/*
 * Offsets each point, maps it through the frame and adds them all, in order, as one chain.
 */
#include "engine/physics/EdgeCollider.h"

#include "engine/physics/ShapeList.h"

namespace kl {

void EdgeCollider::BuildShapes(physics::ShapeList& out, const physics::ShapeFrame& frame) const {
    std::vector<b2Vec2> points;
    for (Vec2 p : points_) points.push_back(frame.Point(Offset() + p));
    out.AddChain(points);
}

}  // namespace kl
