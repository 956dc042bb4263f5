/*
 * Prepares outlines for Box2D, which takes convex polygons only. CleanOutline comes first: it
 * removes useless points and makes the order counter-clockwise, which IsConvex and Triangulate
 * rely on when they read a positive cross product as a left turn. Outlines are closed, so the
 * index arithmetic wraps from the last point to the first.
 */
#include "engine/physics/PolygonMath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kl::physics {

namespace {

// Twice the signed area of the triangle o, a, b, positive when it runs counter-clockwise: (0,0),
// (1,0), (0,1) gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Inside the counter-clockwise triangle abc or on its border: a vertex on the cut would
// leave an outline that touches itself.
bool Covers(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    constexpr float eps = 1e-7f;
    return Cross(a, b, p) >= -eps && Cross(b, c, p) >= -eps && Cross(c, a, p) >= -eps;
}

// One pass over the outline; true when it removed a point.
bool DropOnePoint(std::vector<b2Vec2>& outline, float weld) {
    std::size_t n = outline.size();
    for (std::size_t i = 0; i < n && n >= 3; ++i) {
        b2Vec2 prev = outline[(i + n - 1) % n];
        b2Vec2 cur = outline[i];
        b2Vec2 next = outline[(i + 1) % n];
        bool doubled = (cur - prev).Length() < weld;
        float span = (next - prev).Length();
        // The cross product over the span is the distance of `cur` from the line through its
        // neighbours: (1, 0.01) between (0,0) and (2,0) gives 0.02 / 2 = 0.01. Testing the span
        // first avoids dividing by zero when the neighbours coincide.
        bool straight = span > 0 && std::abs(Cross(prev, cur, next)) / span < weld * 0.1f;
        if (doubled || straight) {
            outline.erase(outline.begin() + static_cast<std::ptrdiff_t>(i));
            // Stops at the first removal, as `n` and the neighbours read above no longer hold.
            return true;
        }
    }
    return false;
}

}  // namespace

float SignedArea(const std::vector<b2Vec2>& outline) {
    // Sums the cross product of each side's end points. The unit square from (0,0) gives 0 + 1 + 1
    // + 0 = 2, so an area of 1.
    float twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i)
        twice += b2Cross(outline[i], outline[(i + 1) % outline.size()]);
    return twice / 2;
}

std::vector<b2Vec2> CleanOutline(std::vector<b2Vec2> outline, float weld) {
    // Removing a point gives its neighbours new neighbours, which may now be doubled or straight,
    // so passes repeat until one finds nothing. The result can have fewer than 3 points, which
    // callers must check.
    while (outline.size() >= 3 && DropOnePoint(outline, weld)) {
    }
    if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    return outline;
}

bool IsConvex(const std::vector<b2Vec2>& outline) {
    std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]) <= 0) return false;
    return true;
}

std::vector<Triangle> Triangulate(const std::vector<b2Vec2>& outline) {
    std::vector<Triangle> triangles;
    std::vector<b2Vec2> rest = outline;
    // Each round cuts one corner off, so n points end as n - 2 triangles: 5 points take two cuts
    // and leave the last triangle.
    while (rest.size() > 3) {
        std::size_t n = rest.size();
        bool cut = false;
        for (std::size_t i = 0; i < n && !cut; ++i) {
            b2Vec2 a = rest[(i + n - 1) % n], b = rest[i], c = rest[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;  // a reflex corner is no ear
            bool blocked = false;
            for (std::size_t j = 0; j < n && !blocked; ++j) {
                // The ear's own three corners lie on its border and would always count as covered.
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                blocked = Covers(rest[j], a, b, c);
            }
            if (blocked) continue;
            triangles.push_back({a, b, c});
            // Dropping b makes the cut from a to c a side of what remains.
            rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        // Triangles already cut are thrown away too, so the caller never gets part of an outline.
        if (!cut) return {};
    }
    if (rest.size() == 3) triangles.push_back({rest[0], rest[1], rest[2]});
    return triangles;
}

}  // namespace kl::physics
