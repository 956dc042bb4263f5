/*
 * Checks that positions and angles convert correctly between local and world space along the
 * parent chain. Writes to a parent show up in its children, and changing the parent keeps the
 * world pose. Comparisons allow a small tolerance because the rotations go through floating-point
 * arithmetic.
 */
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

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
    // The parent's 90 degree turn maps local (1, 0) to (0, 1); adding its position (1, 2) gives
    // (1, 3).
    ExpectNear(child.Position(), {1, 3, 0});
    ExpectNear(child.EulerAngles(), {0, 0, 90});
    child.SetPosition({0, 0, 0});
    // In reverse, the offset from the parent is (-1, -2), and turning it back by 90 degrees gives
    // (-2, 1).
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
    man.SetParent(&b);
    EXPECT_EQ(man.Parent(), &b);
    // A moved node goes to the end of its new parent's children.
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
    // The comparison does not wrap: for 720 a reading of 359.999 would fail, although it is nearly
    // the same angle.
    for (Case c : {Case{720, 0}, Case{-90, 270}, Case{450, 90}, Case{359.5f, 359.5f}}) {
        n.SetEulerAngles({0, 0, c.set});
        EXPECT_NEAR(n.EulerAngles().z, c.read, 1e-3f) << c.set;
    }
}

TEST_F(TransformTest, WritesRaiseThePoseRevisionOfTheSubtree) {
    Node& parent = scene.CreateNode("p");
    Node& child = scene.CreateNode("c", &parent);
    // Read from the child before the parent is written, so the rise shows that the write reached
    // down the tree.
    auto before = child.PoseRevision();
    parent.SetPosition({1, 0, 0});
    EXPECT_GT(child.PoseRevision(), before);
}

}  // namespace
}  // namespace kl
