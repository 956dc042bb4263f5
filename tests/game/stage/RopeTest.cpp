/*
 * Checks how the rope remembers its starting pose and returns to it, on a stage with a control
 * point, a link and a man hanging in a chain. The first frame takes a snapshot of the bodies, and
 * a reset puts back just those, so the tests run one frame before disturbing anything. Other tests
 * cover a rope without bodies and whether the joints hold while the control point moves.
 */
#include "engine/physics/Body.h"
#include "tests/game/stage/StageFixture.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

class RopeTest : public stagetest::StageFixture {
protected:
    Body& BodyOf(const std::string& name) const { return On<Body>(name); }
};

TEST_F(RopeTest, FirstFrameSnapshotsEveryBodyOfTheChain) {
    EXPECT_FALSE(rope->HasSnapshot());
    Frames(1);
    EXPECT_TRUE(rope->HasSnapshot());
    EXPECT_EQ(rope->SnapshotSize(), 3);  // control point, link, man
    EXPECT_EQ(rope->CurrentPosition(), (Vec3{0, 12, 0}));
}

TEST_F(RopeTest, ResetPutsTheBodiesBackAndZeroesOnlyTheirLinearVelocity) {
    Frames(1);
    Vec3 link = Named("link").Position();
    Quat linkTurn = Named("link").Rotation();
    // Pull the control point away and let the chain swing for 40 frames, so that the reset has a
    // real displacement and velocity to undo.
    rope->SetCurrentPosition({1.5f, 13, 0});
    Frames(40);
    BodyOf("man").SetAngularVelocity(90);
    rope->ResetState();
    EXPECT_EQ(BodyOf("man").LinearVelocity(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(BodyOf("man").AngularVelocity(), 90);
    EXPECT_NEAR(Named("link").Position().x, link.x, 1e-5f);
    EXPECT_NEAR(Named("link").Position().y, link.y, 1e-5f);
    EXPECT_NEAR(Named("link").Rotation().z, linkTurn.z, 1e-5f);
    // The physics body is checked as well as the node, because both must go back.
    EXPECT_NEAR(BodyOf("link").PhysicsPosition().x, link.x, 1e-5f);
    EXPECT_EQ(rope->CurrentPosition(), (Vec3{0, 12, 0}));
    Frames(1);
    // Back where it began, the chain hangs still: the control point was not whipped back.
    EXPECT_NEAR(Named("man").Position().x, 0, 0.01f);
}

// The snapshot is taken at depth 3, yet the reset writes 0: x and y are restored, depth is
// flattened.
TEST_F(RopeTest, ResetPlacesTheControlPointAtZeroDepth) {
    rope->ControlledTransform()->SetPosition({0, 12, 3});
    Frames(1);
    EXPECT_EQ(rope->CurrentPosition(), (Vec3{0, 12, 3}));
    rope->ResetState();
    EXPECT_EQ(rope->CurrentPosition(), (Vec3{0, 12, 0}));
    EXPECT_EQ(rope->ControlledTransform()->Position().z, 0);
}

TEST_F(RopeTest, WritingThePresentPositionLeavesThePointWhereItIs) {
    Frames(1);
    Vec3 before = rope->ControlledTransform()->Position();
    rope->SetCurrentPosition(rope->CurrentPosition());
    EXPECT_EQ(rope->ControlledTransform()->Position(), before);
}

// An inactive node is left out of the snapshot, which then holds two bodies. Switching the node on
// later does not add it, so the reset leaves it at (5, 5).
TEST_F(RopeTest, InactiveBodiesAtTheFirstFrameAreNeverReset) {
    Named("link").SetActive(false);
    Frames(1);
    EXPECT_EQ(rope->SnapshotSize(), 2);
    Named("link").SetActive(true);
    Named("link").SetPosition({5, 5, 0});
    rope->ResetState();
    EXPECT_EQ(Named("link").Position(), (Vec3{5, 5, 0}));
}

// A disabled body on an active node is still in the snapshot, unlike one on an inactive node. The
// reset enables the man's body, which was switched off afterwards, but not the link's, which was
// already off at the first frame.
TEST_F(RopeTest, ResetBringsBackTheFallenMansBodyAndKeepsOneTheStageSwitchedOff) {
    BodyOf("link").SetEnabled(false);
    Frames(1);
    ASSERT_EQ(rope->SnapshotSize(), 3);
    BodyOf("man").SetEnabled(false);
    rope->ResetState();
    EXPECT_TRUE(BodyOf("man").Enabled());
    EXPECT_FALSE(BodyOf("link").Enabled());
}

// These nodes have no physics bodies, so the snapshot is empty. The reset must still return the
// control point from (2, 9) to (1, 8).
TEST_F(RopeTest, RopeWithoutBodiesOnlyPlacesTheControlPoint) {
    Load(R"({"nodes": [{"id": "stage", "components": [{"type": "StageController"}], "children": [
        {"id": "rope", "components": [{"type": "Rope", "fields": {"controlledTransform": "#control",
            "manTransform": "#man", "moveSpeed": 2}}],
         "children": [{"id": "control", "position": [1, 8, 0]}, {"id": "man", "position": [1, 5, 2]}]}]}]})");
    Frames(1);
    EXPECT_EQ(rope->SnapshotSize(), 0);
    rope->SetCurrentPosition({2, 9, 0});
    rope->ResetState();
    EXPECT_EQ(rope->ControlledTransform()->Position(), (Vec3{1, 8, 0}));
    EXPECT_EQ(rope->GetManPosition(), (Vec2{1, 5}));
    EXPECT_FLOAT_EQ(rope->MoveSpeed(), 2);
}

TEST_F(RopeTest, ControlPointSwingsTheChainWithoutTearingIt) {
    Frames(1);
    for (int i = 0; i < 150; ++i) {
        // The direction flips every 25 frames, so the point travels 25 * 0.08 = 2 units out and
        // back, three times in 150 frames.
        float x = (i / 25) % 2 == 0 ? 0.08f : -0.08f;  // back and forth at full speed
        Vec3 p = rope->CurrentPosition();
        rope->SetCurrentPosition({p.x + x, p.y, 0});
        Frames(1);
        Vec3 control = rope->ControlledTransform()->Position();
        // The link's upper end, half a unit above its centre, must stay within 0.05 of the control
        // point on every frame, not just at the end.
        Vec3 top = Named("link").TransformPoint({0, 0.5f, 0});
        ASSERT_LT((control - top).Length(), 0.05f) << "frame " << i;
    }
}

}  // namespace
}  // namespace kl
