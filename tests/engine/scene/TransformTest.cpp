/*
 * Checks how a node's local values, its parent chain and its world values fit together. Tests
 * write a position, angle, scale, parent or active flag on one node and read the result on
 * another, often further down. Reads are placed between the writes on purpose, so a world value
 * kept from an earlier read would be noticed if a later write failed to refresh it.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kl {
namespace {

// Compares with a tolerance, since turning a vector in float arithmetic leaves small errors.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing::Test {
protected:
    Runtime runtime;
    Scene& scene = runtime.GetScene();
};

TEST_F(TransformTest, WorldPoseFollowsTheParentChain) {
    Node& parent = scene.CreateNode("p");
    parent.SetPosition({1, 2, 0});
    parent.SetEulerAngles({0, 0, 90});
    Node& child = scene.CreateNode("c", &parent);
    child.SetLocalPosition({1, 0, 0});
    // The parent's 90 degree turn takes (1, 0, 0) to (0, 1, 0); adding its position (1, 2, 0)
    // gives (1, 3, 0).
    ExpectNear(child.Position(), {1, 3, 0});
    ExpectNear(child.EulerAngles(), {0, 0, 90});
    child.SetPosition({0, 0, 0});
    // The way back: (0, 0, 0) minus (1, 2, 0) is (-1, -2, 0), and turned by -90 degrees that is
    // (-2, 1, 0).
    ExpectNear(child.LocalPosition(), {-2, 1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPose) {
    Node& a = scene.CreateNode("a");
    a.SetPosition({3, 4, 0});
    a.SetEulerAngles({0, 0, 30});
    Node& b = scene.CreateNode("b");
    b.SetPosition({-1, 5, 0});
    b.SetEulerAngles({0, 0, 200});
    Node& man = scene.CreateNode("man", &a);
    man.SetLocalPosition({0.5f, -1, 0});
    Vec3 before = man.Position();
    Vec3 euler = man.EulerAngles();
    // Without a second argument the world pose is kept and the local values change; the node
    // becomes the last child.
    man.SetParent(&b);
    EXPECT_EQ(man.Parent(), &b);
    EXPECT_EQ(&b.Child(b.ChildCount() - 1), &man);
    EXPECT_EQ(a.ChildCount(), 0);
    ExpectNear(man.Position(), before);
    ExpectNear(man.EulerAngles(), euler);
    man.SetParent(nullptr);
    ExpectNear(man.Position(), before);
}

TEST_F(TransformTest, EulerAnglesReadInZeroTo360) {
    Node& n = scene.CreateNode("n");
    struct Case {
        float set, read;
    };
    // 720 loses two full turns, 450 loses one and -90 gains one. The comparison is plain, so
    // reading 359.99 for 720 would fail.
    for (Case c : {Case{720, 0}, Case{-90, 270}, Case{450, 90}, Case{359.5f, 359.5f}}) {
        n.SetEulerAngles({0, 0, c.set});
        EXPECT_NEAR(n.EulerAngles().z, c.read, 1e-3f) << c.set;
    }
}

TEST_F(TransformTest, WritesRaiseThePoseRevisionOfTheSubtree) {
    Node& parent = scene.CreateNode("p");
    Node& child = scene.CreateNode("c", &parent);
    auto before = child.PoseRevision();
    parent.SetPosition({1, 0, 0});
    EXPECT_GT(child.PoseRevision(), before);
}

// World values are kept between writes: every kind of write above a node reaches what it
// reads next, however deep, whether or not something read in between.
TEST_F(TransformTest, AWriteAnywhereAboveReachesWhatANodeReadsNext) {
    Node& top = scene.CreateNode("top");
    Node& middle = scene.CreateNode("middle", &top);
    Node& leaf = scene.CreateNode("leaf", &middle);
    leaf.SetLocalPosition({1, 0, 0});
    ExpectNear(leaf.Position(), {1, 0, 0});
    top.SetPosition({0, 5, 0});
    ExpectNear(leaf.Position(), {1, 5, 0});
    middle.SetLocalEulerAngles({0, 0, 90});
    // The leaf's offset (1, 0, 0) turns to (0, 1, 0), on top of the height of 5.
    ExpectNear(leaf.Position(), {0, 6, 0});
    ExpectNear(leaf.EulerAngles(), {0, 0, 90});
    top.SetLocalScale({2, 2, 1});
    // Scaling above the turn doubles the offset to (0, 2, 0), hence 7.
    ExpectNear(leaf.Position(), {0, 7, 0});
    ExpectNear(leaf.WorldScale(), {2, 2, 1});
    Node& other = scene.CreateNode("other");
    other.SetPosition({-3, 0, 0});
    ExpectNear(leaf.Position(), {0, 7, 0});
    // With false the local values stay and the world pose changes: middle lands on (-3, 0, 0),
    // still turned, and the leaf is back at scale 1.
    middle.SetParent(&other, false);
    ExpectNear(leaf.Position(), {-3, 1, 0});
    ExpectNear(leaf.WorldScale(), {1, 1, 1});
}

TEST_F(TransformTest, ActivityIsKeptUntilANodeAboveChangesIt) {
    Node& top = scene.CreateNode("top");
    Node& leaf = scene.CreateNode("leaf", &scene.CreateNode("middle", &top));
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    top.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
    Node& other = scene.CreateNode("other");
    leaf.SetParent(&other);
    // The leaf's own flag was never cleared, so leaving the inactive tree is enough to make it
    // active.
    EXPECT_TRUE(leaf.ActiveInHierarchy());
    other.SetActive(false);
    EXPECT_FALSE(leaf.ActiveInHierarchy());
}

// The 2D pose a body carries to its node: the turn written is the turn read back, under a
// turned parent too, and a node tilted out of the plane keeps its tilt.
TEST_F(TransformTest, TheTwoDimensionalPoseGoesBothWaysWithoutEulerAngles) {
    Node& parent = scene.CreateNode("p");
    parent.SetEulerAngles({0, 0, 30});
    parent.SetPosition({1, 1, 2});
    Node& child = scene.CreateNode("c", &parent);
    for (float turn : {0.0f, 0.5f, -1.0f, 3.0f, -3.1f}) {
        child.SetWorldPose2D({2, -1}, turn);
        // The z of 2 comes from the parent: a 2D pose writes x and y and leaves the depth alone.
        ExpectNear(child.Position(), {2, -1, 2});
        float back = child.WorldTurn();
        // The remainder takes out full turns, so -3.1 may also read back as about 3.183.
        EXPECT_NEAR(std::remainder(back - turn, 6.2831853f), 0, 1e-5f) << turn;
        // A turn of -1 is -57.2958 degrees and has to read as 302.7042.
        EXPECT_NEAR(child.EulerAngles().z, WrapDegrees(turn * 57.2957795f), 1e-3f) << turn;
    }
    Node& tilted = scene.CreateNode("t");
    tilted.SetEulerAngles({20, 0, 0});
    tilted.SetWorldPose2D({0, 0}, 1.0f);
    EXPECT_NEAR(tilted.EulerAngles().x, 20, 1e-3f);
    EXPECT_NEAR(tilted.EulerAngles().z, 57.2957795f, 1e-3f);
}

}  // namespace
}  // namespace kl
