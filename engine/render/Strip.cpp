#include "engine/render/Strip.h"

#include <algorithm>
#include <cmath>

namespace kl {

namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Vec2 Lerp(Vec2 a, Vec2 b, float from, float to, float t) {
    float span = to - from;
    if (span <= 0) return a;
    return a * ((to - t) / span) + b * ((t - from) / span);
}

// The knot spacing of the centripetal form: the square root of the distance. Two points
// at one place still get a spacing, so the curve stays defined there.
float Knot(Vec2 a, Vec2 b) { return std::max(std::sqrt((b - a).Length()), 1e-4f); }

// One sample of the span from p1 to p2 (Barry and Goldman's pyramid).
Vec2 SpanPoint(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float u) {
    float t0 = 0;
    float t1 = t0 + Knot(p0, p1);
    float t2 = t1 + Knot(p1, p2);
    float t3 = t2 + Knot(p2, p3);
    float t = t1 + (t2 - t1) * u;
    Vec2 a1 = Lerp(p0, p1, t0, t1, t);
    Vec2 a2 = Lerp(p1, p2, t1, t2, t);
    Vec2 a3 = Lerp(p2, p3, t2, t3, t);
    Vec2 b1 = Lerp(a1, a2, t0, t2, t);
    Vec2 b2 = Lerp(a2, a3, t1, t3, t);
    return Lerp(b1, b2, t1, t2, t);
}

Vec2 Normalised(Vec2 v) {
    float length = v.Length();
    return length > 0 ? v * (1 / length) : Vec2{0, 0};
}

}  // namespace

std::vector<Vec2> SmoothCurve(std::span<const Vec2> points, int samplesPerSpan) {
    std::vector<Vec2> curve;
    if (points.size() < 2 || samplesPerSpan < 1) return {points.begin(), points.end()};
    std::size_t last = points.size() - 1;
    curve.reserve(last * static_cast<std::size_t>(samplesPerSpan) + 1);
    for (std::size_t i = 0; i < last; ++i) {
        Vec2 p1 = points[i];
        Vec2 p2 = points[i + 1];
        // Past either end the chain is taken to carry straight on.
        Vec2 p0 = i > 0 ? points[i - 1] : p1 * 2 - p2;
        Vec2 p3 = i + 1 < last ? points[i + 2] : p2 * 2 - p1;
        curve.push_back(p1);
        for (int k = 1; k < samplesPerSpan; ++k)
            curve.push_back(SpanPoint(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(samplesPerSpan)));
    }
    curve.push_back(points[last]);
    return curve;
}

Strip StripAlong(std::span<const Vec2> curve, float width) {
    Strip strip;
    std::size_t n = curve.size();
    strip.left.reserve(n);
    strip.right.reserve(n);
    float half = width / 2;
    Vec2 lastTangent{0, 1};
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 before = curve[i > 0 ? i - 1 : i];
        Vec2 after = curve[i + 1 < n ? i + 1 : i];
        Vec2 tangent = Normalised(after - before);
        if (tangent == Vec2{0, 0}) tangent = lastTangent;  // samples at one place
        lastTangent = tangent;
        Vec2 normal{-tangent.y, tangent.x};
        Vec2 left = curve[i] + normal * half;
        Vec2 right = curve[i] - normal * half;
        if (i > 0) {
            Vec2 step = curve[i] - curve[i - 1];
            if (Dot(left - strip.left.back(), step) < 0) left = strip.left.back();
            if (Dot(right - strip.right.back(), step) < 0) right = strip.right.back();
        }
        strip.left.push_back(left);
        strip.right.push_back(right);
    }
    return strip;
}

}  // namespace kl
