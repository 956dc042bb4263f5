// The shapes each collider type builds from its fields and its node's scale.
#include "PhysicsFixture.h"

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PhysicsMath.h"
#include "engine/physics/PolygonCollider.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

namespace kl::testing_physics {
namespace {

using physics::FromB2;

// Area of a collider's solid shapes, through the mass Box2D gives them at density 1.
float Area(const Collider& collider) {
    float area = 0;
    for (b2Fixture* f : collider.Fixtures()) {
        b2MassData mass;
        // At density 1 the mass equals the area. An edge shape has no mass and adds 0.
        f->GetShape()->ComputeMass(&mass, 1);
        // A plain sum over the fixtures, so any part where two shapes overlap is counted twice.
        area += mass.mass;
    }
    return area;
}

class ShapeTest : public PhysicsTest {};

TEST_F(ShapeTest, ABoxTakesItsSizeOffsetAndTheNodesScale) {
    Node& node = MakeNode("crate", {0, 0, 0});
    node.SetLocalScale({2, 3, 1});
    auto& box = node.Add<BoxCollider>(Vec2{1, 1}, ColliderDef{.offset = {0.5f, 0}});
    ASSERT_EQ(box.Fixtures().size(), 1u);
    auto* shape = static_cast<b2PolygonShape*>(box.Fixtures()[0]->GetShape());
    ASSERT_EQ(shape->m_count, 4);
    // The 1 by 1 box becomes 2 by 3 under the node's scale, an area of 6.
    EXPECT_NEAR(Area(box), 6, 1e-4);
    // The offset is scaled with the node too: 0.5 * 2 = 1 along x.
    EXPECT_TRUE(Near(FromB2(shape->m_centroid), {1, 0}, 1e-5f));
}

TEST_F(ShapeTest, ACircleGrowsWithTheLargerScale) {
    Node& node = MakeNode("ball", {0, 0, 0});
    node.SetLocalScale({1, -3, 1});
    auto& circle = node.Add<CircleCollider>(0.5f);
    ASSERT_EQ(circle.Fixtures().size(), 1u);
    // The larger scale is chosen by magnitude, so -3 beats 1 and the radius is 0.5 * 3 = 1.5,
    // never negative.
    EXPECT_NEAR(circle.Fixtures()[0]->GetShape()->m_radius, 1.5f, 1e-6);
}

// The full width and height of a capsule, the axis it runs along, and the fixture count and summed
// area expected from them.
struct CapsuleCase {
    Vec2 size;
    CapsuleDirection direction;
    std::size_t fixtures;
    float area;
};

class CapsuleShapeTest : public PhysicsTest, public testing::WithParamInterface<CapsuleCase> {};

TEST_P(CapsuleShapeTest, IsABoxAndTwoCapsOrOneCircle) {
    const CapsuleCase& c = GetParam();
    Node& node = MakeNode("pill", {0, 0, 0});
    auto& capsule = node.Add<CapsuleCollider>(c.size, c.direction);
    EXPECT_EQ(capsule.Fixtures().size(), c.fixtures);
    // Box2D counts both caps whole, so the area of two caps overlapping the box is counted
    // twice; a plain sum of the pieces is what this checks.
    EXPECT_NEAR(Area(capsule), c.area, 1e-3);
}

constexpr float kPi = 3.14159265f;
INSTANTIATE_TEST_SUITE_P(
    Capsules, CapsuleShapeTest,
    testing::Values(CapsuleCase{{0.5f, 2}, CapsuleDirection::Vertical, 3, 0.5f * 1.5f + 2 * kPi * 0.0625f},
                    CapsuleCase{{2, 0.5f}, CapsuleDirection::Horizontal, 3, 0.5f * 1.5f + 2 * kPi * 0.0625f},
                    CapsuleCase{{1, 0.5f}, CapsuleDirection::Vertical, 1, kPi * 0.25f},
                    CapsuleCase{{1, 1}, CapsuleDirection::Horizontal, 1, kPi * 0.25f}));

struct PolygonCase {
    const char* name;
    std::vector<Vec2> points;
    std::size_t fixtures;  // 0: a warning and no shape
    float area;
};

class PolygonShapeTest : public PhysicsTest, public testing::WithParamInterface<PolygonCase> {};

TEST_P(PolygonShapeTest, BuildsConvexPiecesOfTheOutline) {
    const PolygonCase& c = GetParam();
    // Has to exist before the collider is added, since the outline is checked and the warning
    // logged while the shapes are built.
    log::Capture capture;
    Node& node = MakeNode(c.name, {0, 0, 0});
    auto& polygon = node.Add<PolygonCollider>(c.points);
    if (c.fixtures == 0) {
        EXPECT_TRUE(polygon.Fixtures().empty());
        EXPECT_TRUE(capture.HasContaining(log::Level::Warn,
                                          std::string("PolygonCollider on \"") + c.name + "\" has "));
    } else {
        EXPECT_EQ(polygon.Fixtures().size(), c.fixtures);
        EXPECT_TRUE(capture.Lines().empty());
    }
    // Holds for the rejected outlines as well, where there are no fixtures to sum and the area is
    // 0. For the others, pieces that overlap or leave a gap would change the sum.
    EXPECT_NEAR(Area(polygon), c.area, 1e-4);
}

// The pentagon is a 2 by 1 rectangle under a triangle of area 1, and the clockwise case is the
// same outline reversed. The doubled case repeats a corner and has a point in the middle of an
// edge, yet stays one unit square. The two outlines that are not convex come out as corners minus
// two pieces: 6 - 2 = 4 and 10 - 2 = 8. The ten corners enclose 4 plus four bumps of 0.1 each,
// 4.4.
INSTANTIATE_TEST_SUITE_P(
    Outlines, PolygonShapeTest,
    testing::Values(
        PolygonCase{"pentagon", {{0, 0}, {2, 0}, {2, 1}, {1, 2}, {0, 1}}, 1, 3},
        PolygonCase{"clockwise", {{0, 1}, {1, 2}, {2, 1}, {2, 0}, {0, 0}}, 1, 3},
        PolygonCase{"doubled", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 1}}, 1, 1},
        PolygonCase{"ell", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 4, 3},
        PolygonCase{
            "ten corners",
            {{0, 0}, {1, -0.1f}, {2, 0}, {3, -0.1f}, {4, 0}, {4, 1}, {3, 1.1f}, {2, 1}, {1, 1.1f}, {0, 1}},
            8,
            4.4f},
        PolygonCase{"line", {{0, 0}, {1, 0}, {2, 0}}, 0, 0}, PolygonCase{"two", {{0, 0}, {1, 1}}, 0, 0},
        PolygonCase{"none", {}, 0, 0}),
    [](const auto& info) {
        std::string name = info.param.name;
        // GoogleTest does not accept spaces in a test name, so "ten corners" becomes
        // "ten_corners".
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

TEST_F(ShapeTest, AnEdgeColliderIsOneTwoSidedSegmentPerPairOfPoints) {
    Node& node = MakeNode("ground", {0, 0, 0});
    auto& edge = node.Add<EdgeCollider>(std::vector<Vec2>{{-2, 0}, {0, 0}, {2, 0}});
    // Three points give two segments; the chain is not closed from the last point back to the
    // first.
    EXPECT_EQ(edge.Fixtures().size(), 2u);
    EXPECT_EQ(Area(edge), 0);
    // A ball falling on it from either side stops on it.
    Node& ball = MakeNode("ball", {0.5f, 2, 0});
    Body& above = ball.Add<Body>();
    ball.Add<CircleCollider>(0.2f);
    Node& under = MakeNode("under", {0.5f, -2, 0});
    // A gravity scale of -1 makes this ball fall upward, so it meets the edge from below.
    Body& below = under.Add<Body>(BodyDef{.gravityScale = -1});
    under.Add<CircleCollider>(0.2f);
    Steps(60);
    // A resting ball's centre is one radius, 0.2, away from the line; the tolerance leaves room
    // for the small gap or overlap Box2D allows at a contact.
    EXPECT_NEAR(above.PhysicsPosition().y, 0.2f, 0.02f);
    EXPECT_NEAR(below.PhysicsPosition().y, -0.2f, 0.02f);
}

TEST_F(ShapeTest, ABadOutlineIsReportedOnce) {
    log::Capture capture;
    Node& node = MakeNode("flat", {0, 0, 0});
    // Three points on one line: the middle one does not count as a corner, which leaves two.
    node.Add<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
    node.SetLocalScale({2, 2, 1});  // a rebuild
    Steps(2);
    // Stops the test here if the count is wrong, so that the index below cannot read past the end.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text,
              "PolygonCollider on \"flat\" has fewer than 3 distinct corners; that part of it is left out");
}

}  // namespace
}  // namespace kl::testing_physics
