#pragma once
// The Box2D shapes one collider makes. Every piece is checked first, because Box2D quietly
// swaps a degenerate polygon for a 2 x 2 box; a piece that fails is left out and the first
// problem is kept, for the collider to report.
#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

#include <memory>
#include <string>
#include <vector>

namespace kl::physics {

class ShapeList {
public:
    // Any simple outline: one polygon when it is convex with at most 8 corners, triangles
    // otherwise.
    void AddPolygon(std::vector<b2Vec2> outline);
    void AddCircle(b2Vec2 center, float radius);
    // A two-sided segment.
    void AddEdge(b2Vec2 a, b2Vec2 b);
    // Two-sided segments joining the points in turn.
    void AddChain(const std::vector<b2Vec2>& points);

    const std::vector<std::unique_ptr<b2Shape>>& Shapes() const { return shapes_; }
    // The first problem met, empty when there was none.
    const std::string& Problem() const { return problem_; }

private:
    void AddConvex(const b2Vec2* points, int count);
    void Note(std::string problem);

    std::vector<std::unique_ptr<b2Shape>> shapes_;
    std::string problem_;
};

}  // namespace kl::physics
