#pragma once
// A smooth ribbon through a row of points, for anything drawn as a band rather than a
// picture: a rope through its joints, a path. The curve goes through every given point;
// the ribbon is two rows of vertices, one either side of the curve, ready for a triangle
// strip. Both keep their vertex count for a given number of points, so a drawable can
// build them every frame without the count changing under it.
#include "engine/scene/Math.h"

#include <span>
#include <vector>

namespace kl {

// A centripetal Catmull-Rom curve through `points`, `samplesPerSpan` samples from each
// point to the next: (n - 1) * samplesPerSpan + 1 samples, sample k * samplesPerSpan being
// point k exactly. The centripetal form never loops or cusps between two points, however
// sharply a chain folds there. Fewer than two points give the points as they are.
std::vector<Vec2> SmoothCurve(std::span<const Vec2> points, int samplesPerSpan);

struct Strip {
    std::vector<Vec2> left;   // one per curve sample
    std::vector<Vec2> right;  // the same count
};

// The ribbon `width` wide along `curve`. Where the curve bends tighter than half the width,
// the inner side would run backwards and fold the ribbon over itself; it waits at its last
// vertex instead, so the band stays flat.
Strip StripAlong(std::span<const Vec2> curve, float width);

}  // namespace kl
