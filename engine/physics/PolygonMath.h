#pragma once
// Plane polygon helpers for building Box2D shapes from designer outlines, which may be
// concave or carry doubled and collinear points.
#include <box2d/b2_math.h>

#include <array>
#include <vector>

namespace kl::physics {

using Triangle = std::array<b2Vec2, 3>;

// The signed area; positive for a counter-clockwise outline.
float SignedArea(const std::vector<b2Vec2>& outline);
// Drops points closer than `weld` to their neighbour and points on a straight line between
// their neighbours, and turns the outline counter-clockwise.
std::vector<b2Vec2> CleanOutline(std::vector<b2Vec2> outline, float weld);
// For a clean counter-clockwise outline.
bool IsConvex(const std::vector<b2Vec2>& outline);
// Ear clipping of a clean counter-clockwise simple outline; empty when the outline crosses
// itself and no ear can be cut.
std::vector<Triangle> Triangulate(const std::vector<b2Vec2>& outline);

}  // namespace kl::physics
