// The physics overlay's lines.
#include "PhysicsFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsDebugLines.h"

#include <algorithm>

namespace kl::testing_physics {
namespace {

using physics::DebugColors;

// Builds small scenes through the fixture and checks what world.DebugLines() returns, by the
// number of lines in one colour or by the extent of their end points. Count does the colour tally
// and ignores lines of other colours, so one world can hold several kinds of shape and each can be
// checked apart. The outlines are read right after the nodes are made, with no step in between;
// only the test that deactivates a node steps before it reads again.
int Count(const std::vector<DebugLine>& lines, Color color) {
    return static_cast<int>(
        std::count_if(lines.begin(), lines.end(), [&](const DebugLine& l) { return l.color == color; }));
}

class DebugLinesTest : public PhysicsTest {};

TEST_F(DebugLinesTest, ABoxIsOutlinedByItsFourEdges) {
    EXPECT_TRUE(world.DebugLines().empty());
    MakeNode("wall", {0, 0, 0}).Add<BoxCollider>(Vec2{1, 1});
    EXPECT_EQ(world.DebugLines().size(), 4u);
}

TEST_F(DebugLinesTest, EachKindOfColliderHasItsColour) {
    MakeNode("wall", {0, 0, 0}).Add<BoxCollider>(Vec2{1, 1});
    Node& zone = MakeNode("zone", {3, 0, 0});
    // The zone has no Body, yet its lines are expected in the trigger colour and not the static
    // one, so isTrigger decides first.
    zone.Add<CircleCollider>(0.5f, ColliderDef{.isTrigger = true});
    Node& lift = MakeNode("lift", {-3, 0, 0});
    lift.Add<Body>(BodyDef{.type = BodyType::Kinematic});
    lift.Add<BoxCollider>(Vec2{1, 1});
    Node& crate = MakeNode("crate", {0, 5, 0});
    crate.Add<Body>();
    crate.Add<BoxCollider>(Vec2{1, 1});
    auto lines = world.DebugLines();
    EXPECT_EQ(Count(lines, DebugColors::kStatic), 4);
    EXPECT_EQ(Count(lines, DebugColors::kTrigger), physics::kCircleSides + 1);
    EXPECT_EQ(Count(lines, DebugColors::kKinematic), 4);
    EXPECT_EQ(Count(lines, DebugColors::kDynamic), 4);
    // The sum of the four tallies, so a line in a fifth colour would fail here even if each count
    // above held.
    EXPECT_EQ(lines.size(), 4u + physics::kCircleSides + 1 + 4 + 4);
}

TEST_F(DebugLinesTest, TheOutlineIsWhereTheShapeIs) {
    Node& wall = MakeNode("wall", {2, 1, 0});
    wall.SetEulerAngles({0, 0, 90});
    wall.Add<BoxCollider>(Vec2{2, 1});
    // Starts outside the range the wall can reach, so the first end point replaces all four
    // values.
    float minX = 99, maxX = -99, minY = 99, maxY = -99;
    for (auto& line : world.DebugLines()) {
        for (Vec2 p : {line.from, line.to}) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    }
    // Turned a quarter: 1 wide and 2 high around (2, 1).
    EXPECT_NEAR(minX, 1.5f, 1e-4);
    // Without the rotation the box would span x from 1 to 3 and y from 0.5 to 1.5, so these bounds
    // fail if the outline ignores the node's angle.
    EXPECT_NEAR(maxX, 2.5f, 1e-4);
    EXPECT_NEAR(minY, 0.0f, 1e-4);
    EXPECT_NEAR(maxY, 2.0f, 1e-4);
}

TEST_F(DebugLinesTest, JointsAreDrawnAndInactiveNodesAreNot) {
    Node& top = MakeNode("top", {0, 5, 0});
    Body& anchor = top.Add<Body>(BodyDef{.type = BodyType::Static});
    Node& link = MakeNode("link", {0, 4, 0});
    link.Add<Body>();
    link.Add<HingeJoint>(JointDef{.connectedBody = &anchor, .anchor = {0, 0.5f}});
    Node& weight = MakeNode("weight", {1, 3, 0});
    weight.Add<Body>();
    weight.Add<DistanceJoint>(JointDef{.connectedBody = nullptr});
    // Hinge: body to anchor twice, anchor to anchor, and a cross at the pin; distance to
    // the world: anchor to anchor and body to anchor.
    EXPECT_EQ(Count(world.DebugLines(), DebugColors::kJoint), 5 + 2);
    link.SetActive(false);
    Steps(1);
    // The hinge's five lines go with its inactive node, 7 - 5 = 2, and the distance joint on the
    // active node keeps its two.
    EXPECT_EQ(Count(world.DebugLines(), DebugColors::kJoint), 2);
}

}  // namespace
}  // namespace kl::testing_physics
