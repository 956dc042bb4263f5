#include "engine/render/Strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kl {
namespace {

float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Distance from `p` to the segment from `a` to `b`.
float ToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float t = std::clamp(Dot(p - a, ab) / Dot(ab, ab), 0.0f, 1.0f);
    return (p - (a + ab * t)).Length();
}

float Side(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Whether the segments from a to b and from c to d cross each other.
bool Cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    return Side(a, b, c) * Side(a, b, d) < 0 && Side(c, d, a) * Side(c, d, b) < 0;
}

// A slack chain of links 0.3 long folded into a zig-zag: each joint turns by `bend` degrees
// one way, then the other.
std::vector<Vec2> ZigZag(int links, float bendDegrees) {
    std::vector<Vec2> points{{0, 0}};
    float half = bendDegrees / 2 * 3.14159265f / 180;
    for (int i = 0; i < links; ++i) {
        float angle = -3.14159265f / 2 + (i % 2 == 0 ? half : -half);
        points.push_back(points.back() + Vec2{std::cos(angle), std::sin(angle)} * 0.3f);
    }
    return points;
}

TEST(SmoothCurveTest, PassesThroughEveryPointWithAFixedNumberOfSamples) {
    for (int links : {1, 2, 10}) {
        for (int samples : {1, 6}) {
            std::vector<Vec2> points = ZigZag(links, 150);
            std::vector<Vec2> curve = SmoothCurve(points, samples);
            ASSERT_EQ(curve.size(), static_cast<std::size_t>(links * samples + 1)) << links << " " << samples;
            for (int k = 0; k <= links; ++k) EXPECT_EQ(curve[k * samples], points[k]) << k;
        }
    }
}

TEST(SmoothCurveTest, FewerThanTwoPointsAreGivenBackAsTheyAre) {
    EXPECT_TRUE(SmoothCurve(std::vector<Vec2>{}, 6).empty());
    EXPECT_EQ(SmoothCurve(std::vector<Vec2>{{1, 2}}, 6), (std::vector<Vec2>{{1, 2}}));
}

TEST(SmoothCurveTest, ASlackChainBendsWithoutLoopsOrKinks) {
    // Up to a hairpin the curve keeps close to the chain and never crosses itself, as a loop
    // at a joint would; at bends short of a hairpin it never turns back between two samples,
    // as a sharp zig-zag would.
    for (float bend : {30.0f, 120.0f, 170.0f}) {
        std::vector<Vec2> points = ZigZag(10, bend);
        std::vector<Vec2> curve = SmoothCurve(points, 6);
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            for (int k = 0; k <= 6; ++k)
                EXPECT_LT(ToSegment(curve[i * 6 + k], points[i], points[i + 1]), 0.1f) << bend << " " << i << " " << k;
        for (std::size_t i = 0; i + 1 < curve.size(); ++i)
            for (std::size_t j = i + 2; j + 1 < curve.size(); ++j)
                EXPECT_FALSE(Cross(curve[i], curve[i + 1], curve[j], curve[j + 1])) << bend << " " << i << " " << j;
        if (bend > 120) continue;
        for (std::size_t i = 1; i + 1 < curve.size(); ++i)
            EXPECT_GT(Dot(curve[i] - curve[i - 1], curve[i + 1] - curve[i]), 0) << bend << " at " << i;
    }
}

TEST(SmoothCurveTest, PointsAtOnePlaceStayDefined) {
    std::vector<Vec2> curve = SmoothCurve(std::vector<Vec2>{{0, 0}, {0, 0}, {0, -1}, {0, -1}}, 4);
    ASSERT_EQ(curve.size(), 13u);
    for (Vec2 p : curve) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_NEAR(p.x, 0, 1e-4f);
    }
}

TEST(StripAlongTest, AStraightBandIsItsWidthAcross) {
    std::vector<Vec2> line{{0, 0}, {0, -1}, {0, -2}};
    Strip strip = StripAlong(line, 0.5f);
    ASSERT_EQ(strip.left.size(), 3u);
    ASSERT_EQ(strip.right.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR((strip.left[i] - strip.right[i]).Length(), 0.5f, 1e-5f);
        EXPECT_NEAR(((strip.left[i] + strip.right[i]) * 0.5f - line[i]).Length(), 0, 1e-5f);
    }
}

TEST(StripAlongTest, ABandAlongAFoldedChainNeverFoldsOverItself) {
    // A band wider than the bends are round: neither side may step back against the way the
    // curve goes, which would cross the band's triangles over each other.
    for (float bend : {90.0f, 170.0f}) {
        std::vector<Vec2> curve = SmoothCurve(ZigZag(10, bend), 6);
        Strip strip = StripAlong(curve, 0.12f);
        ASSERT_EQ(strip.left.size(), curve.size());
        ASSERT_EQ(strip.right.size(), curve.size());
        for (std::size_t i = 1; i < curve.size(); ++i) {
            Vec2 step = curve[i] - curve[i - 1];
            EXPECT_GE(Dot(strip.left[i] - strip.left[i - 1], step), 0) << bend << " left at " << i;
            EXPECT_GE(Dot(strip.right[i] - strip.right[i - 1], step), 0) << bend << " right at " << i;
        }
    }
}

}  // namespace
}  // namespace kl
