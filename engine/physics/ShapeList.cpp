/*
 * Collects Box2D shapes from points and radii, leaving out those too small to simulate. Each Add
 * function either appends to `shapes_` or leaves a note of the problem, and AddPolygon cleans an
 * outline before choosing between one convex shape and a set of triangles.
 */
#include "engine/physics/ShapeList.h"

#include "engine/physics/PolygonMath.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_common.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

namespace kl::physics {

namespace {
// Smaller than this, Box2D's solver has nothing stable to hold on to.
constexpr float kMinLength = b2_linearSlop;
// The area of a square two slops on a side.
constexpr float kMinArea = 4 * b2_linearSlop * b2_linearSlop;
}  // namespace

void ShapeList::AddPolygon(std::vector<b2Vec2> outline) {
    outline = CleanOutline(std::move(outline), kMinLength);
    if (outline.size() < 3) return Note("fewer than 3 distinct corners");
    if (SignedArea(outline) < kMinArea) return Note("an outline without area");
    // A convex outline with too many corners for one Box2D polygon is cut up as well: 9 corners
    // become 7 triangles.
    if (IsConvex(outline) && outline.size() <= b2_maxPolygonVertices)
        return AddConvex(outline.data(), static_cast<int>(outline.size()));
    auto triangles = Triangulate(outline);
    if (triangles.empty()) return Note("an outline that crosses itself");
    for (auto& t : triangles) {
        std::vector<b2Vec2> corners(t.begin(), t.end());
        // A sliver below the minimum area is left out without a note, and the other triangles
        // still go in.
        if (SignedArea(corners) >= kMinArea) AddConvex(t.data(), 3);
    }
}

void ShapeList::AddConvex(const b2Vec2* points, int count) {
    auto shape = std::make_unique<b2PolygonShape>();
    // Set copies the points, so the caller's array may go afterwards.
    shape->Set(points, count);
    shapes_.push_back(std::move(shape));
}

void ShapeList::AddCircle(b2Vec2 center, float radius) {
    // Written as a negated comparison so that a NaN radius is refused too; AddEdge tests its
    // length the same way.
    if (!(radius >= kMinLength)) return Note("a radius too small to simulate");
    auto shape = std::make_unique<b2CircleShape>();
    shape->m_p = center;
    shape->m_radius = radius;
    shapes_.push_back(std::move(shape));
}

void ShapeList::AddEdge(b2Vec2 a, b2Vec2 b) {
    if (!((b - a).Length() >= kMinLength)) return Note("a segment of no length");
    auto shape = std::make_unique<b2EdgeShape>();
    shape->SetTwoSided(a, b);
    shapes_.push_back(std::move(shape));
}

void ShapeList::AddChain(const std::vector<b2Vec2>& points) {
    if (points.size() < 2) return Note("fewer than 2 points");
    // The chain stays open: n points make n - 1 edges. One that is too short is noted and skipped
    // while the rest are added.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) AddEdge(points[i], points[i + 1]);
}

void ShapeList::Note(std::string problem) {
    // Only the first problem is kept; later ones are dropped.
    if (problem_.empty()) problem_ = std::move(problem);
}

}  // namespace kl::physics
