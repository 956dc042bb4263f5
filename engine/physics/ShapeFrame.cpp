/*
 * Works out a collider node's pose in its body's frame, places points and radii with it, and tells
 * whether two poses match.
 */
#include "engine/physics/ShapeFrame.h"

#include "engine/physics/PhysicsMath.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

namespace kl::physics {

namespace {
constexpr float kPoseTolerance = 1e-4f;
}

ShapeFrame ShapeFrame::Between(const Node& body, const Node& collider) {
    ShapeFrame frame;
    Vec3 scale = collider.WorldScale();
    frame.scale = {scale.x, scale.y};
    // The body's own node gives no offset or turn, but its scale is already set, since it still
    // applies.
    if (&body == &collider) return frame;
    float bodyAngle = body.WorldTurn();
    // Takes the world offset into the body's axes: with the body turned 90 degrees, (0, 1) becomes
    // (1, 0).
    b2Rot turn(-bodyAngle);
    frame.position = b2Mul(turn, ToB2(collider.Position() - body.Position()));
    frame.angle = WrapPi(collider.WorldTurn() - bodyAngle);
    return frame;
}

b2Vec2 ShapeFrame::Place(Vec2 scaled) const { return position + b2Mul(b2Rot(angle), ToB2(scaled)); }

float ShapeFrame::Radius(float radius) const {
    return radius * std::max(std::abs(scale.x), std::abs(scale.y));
}

// The angle difference is wrapped, so 3.14159 and -3.14159 count as nearly equal, not 6.28 apart.
bool ShapeFrame::SameAs(const ShapeFrame& other) const {
    return (position - other.position).Length() < kPoseTolerance &&
           std::abs(WrapPi(angle - other.angle)) < kPoseTolerance &&
           std::abs(scale.x - other.scale.x) < kPoseTolerance &&
           std::abs(scale.y - other.scale.y) < kPoseTolerance;
}

}  // namespace kl::physics
