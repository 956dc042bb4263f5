// How nodes and bodies follow each other, and what the game may set on a body directly.
#include "PhysicsFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsMath.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>

namespace kl::testing_physics {
namespace {

using physics::FromB2;

class BodySyncTest : public PhysicsTest {
protected:
    // Makes a box with no gravity and no angular damping, so that what moves it is what the test
    // does. The body is added before the collider, which then attaches to it. The node owns the
    // body, and the caller only borrows it.
    Body& Floating(const std::string& name, Vec3 at, BodyType type = BodyType::Dynamic) {
        Node& node = MakeNode(name, at);
        Body& body = node.Add<Body>(BodyDef{.type = type, .angularDamping = 0, .gravityScale = 0});
        node.Add<BoxCollider>(Vec2{0.5f, 0.5f});
        return body;
    }
};

TEST_F(BodySyncTest, TheBodyIsMadeAtItsNodesPoseInTheCreationStep) {
    Node& node = MakeNode("crate", {1, 2, 0});
    node.SetEulerAngles({0, 0, 30});
    Body& body = node.Add<Body>();
    // No step has run yet: the body exists and has its node's pose as soon as Add returns.
    ASSERT_NE(body.Raw(), nullptr);
    EXPECT_TRUE(Near(body.PhysicsPosition(), {1, 2}, 1e-6f));
    EXPECT_NEAR(body.PhysicsRotation(), 30, 1e-3);
}

TEST_F(BodySyncTest, ADynamicBodyFallsAndItsNodeFollows) {
    Node& node = MakeNode("crate", {0, 10, 0});
    Body& body = node.Add<Body>();
    node.Add<BoxCollider>(Vec2{1, 1});
    Steps(50);  // one second
    // Free fall of about g t^2 / 2, a little less for the steps' discrete sums.
    EXPECT_NEAR(node.Position().y, 10 - 9.81f / 2, 0.15f);
    // The node is written from the body after the step, so the two agree much more closely than
    // the fall agrees with the formula.
    EXPECT_TRUE(Near(Flat(node.Position()), body.PhysicsPosition(), 1e-6f));
}

TEST_F(BodySyncTest, WritingADynamicNodeTeleportsItsBodyBeforeTheNextStep) {
    Body& body = Floating("crate", {0, 0, 0});
    // Gets the creation step over with, so that the write below meets a body already in the
    // simulation.
    Steps(1);
    body.GetNode().SetPosition({3, 4, 0});
    body.GetNode().SetEulerAngles({0, 0, 90});
    Steps(1);
    EXPECT_TRUE(Near(body.PhysicsPosition(), {3, 4}, 1e-5f));
    EXPECT_NEAR(body.PhysicsRotation(), 90, 1e-3);
    EXPECT_TRUE(body.IsAwake());
    // The written pose wins: the step does not put the node back at the body's old place.
    EXPECT_TRUE(Near(Flat(body.GetNode().Position()), {3, 4}, 1e-5f));
}

TEST_F(BodySyncTest, AKinematicBodyIsDrivenToItsWrittenNodeAndStopsWhenTheNodeStays) {
    Body& anchor = Floating("anchor", {0, 0, 0}, BodyType::Kinematic);
    Steps(1);
    anchor.GetNode().SetPosition({1, 0, 0});
    Steps(1);
    EXPECT_TRUE(Near(anchor.PhysicsPosition(), {1, 0}, 1e-5f));
    // The body gets the velocity that covers the distance in one step: 1 unit in 0.02 s is 50
    // units a second.
    EXPECT_TRUE(Near(anchor.LinearVelocity(), {1 / Clock::kPhysicsStep, 0}, 1e-3f));
    Steps(1);
    // With no new write the velocity has to fall to zero, or the body would go on to x = 2.
    EXPECT_TRUE(Near(anchor.LinearVelocity(), {0, 0}, 1e-6f));
    EXPECT_TRUE(Near(anchor.PhysicsPosition(), {1, 0}, 1e-5f));
}

TEST_F(BodySyncTest, AKinematicBodyWrittenBeforeItsFirstStepIsPlacedNotDriven) {
    Body& anchor = Floating("anchor", {0, 0, 0}, BodyType::Kinematic);
    anchor.GetNode().SetPosition({5, 0, 0});
    Steps(1);
    EXPECT_TRUE(Near(anchor.PhysicsPosition(), {5, 0}, 1e-6f));
    // Driving it there would have shown a velocity of 5 / 0.02 = 250.
    EXPECT_TRUE(Near(anchor.LinearVelocity(), {0, 0}, 1e-6f));
}

TEST_F(BodySyncTest, AKinematicNodeTurnedEachStepTurnsItsBodyByVelocity) {
    Body& paddle = Floating("paddle", {0, 0, 0}, BodyType::Kinematic);
    Steps(1);
    paddle.GetNode().SetEulerAngles({0, 0, 10});
    Steps(1);
    EXPECT_NEAR(paddle.PhysicsRotation(), 10, 1e-3);
    // Angles are in degrees here: 10 in a step of 0.02 s is 500 a second.
    EXPECT_NEAR(paddle.AngularVelocity(), 10 / Clock::kPhysicsStep, 1e-2);
    Steps(1);
    EXPECT_NEAR(paddle.AngularVelocity(), 0, 1e-6);
}

TEST_F(BodySyncTest, WritingAnAncestorMovesTheBodiesBelowIt) {
    Node& stage = MakeNode("stage", {0, 0, 0});
    Node& crate = MakeNode("crate", {1, 0, 0}, &stage);
    Body& body = crate.Add<Body>(BodyDef{.gravityScale = 0});
    Steps(1);
    stage.SetPosition({0, 5, 0});
    Steps(1);
    // The crate keeps its offset of (1, 0) from the stage, which is now at (0, 5). Only the
    // ancestor was written, so the change has to be noticed from below.
    EXPECT_TRUE(Near(body.PhysicsPosition(), {1, 5}, 1e-5f));
}

// The parent's fall is physics, not a write: a child body that happens to stay still
// stays where it is, as one that moves does.
TEST_F(BodySyncTest, AStillBodyUnderAFallingBodyStaysWhereItIs) {
    Node& crate = MakeNode("crate", {0, 10, 0});
    crate.Add<Body>();
    crate.Add<BoxCollider>(Vec2{0.5f, 0.5f});
    // The position is in world space even with a parent, so the balloon's offset from the crate is
    // (3, 0).
    Node& balloon = MakeNode("balloon", {3, 10, 0}, &crate);
    Body& body = balloon.Add<Body>(BodyDef{.gravityScale = 0});
    balloon.Add<BoxCollider>(Vec2{0.5f, 0.5f});
    Steps(20);
    // Makes sure that the parent did fall, as the checks below would also pass if nothing had
    // moved.
    EXPECT_LT(crate.Position().y, 9.5f);
    EXPECT_TRUE(Near(body.PhysicsPosition(), {3, 10}, 1e-5f));
    EXPECT_TRUE(Near(Flat(balloon.Position()), {3, 10}, 1e-5f));
}

// A static body is placed by the game, so one on a falling body goes along with it.
TEST_F(BodySyncTest, AStaticBodyUnderAFallingBodyGoesAlong) {
    Node& crate = MakeNode("crate", {0, 10, 0});
    crate.Add<Body>();
    crate.Add<BoxCollider>(Vec2{0.5f, 0.5f});
    Node& flag = MakeNode("flag", {3, 10, 0}, &crate);
    Body& body = flag.Add<Body>(BodyDef{.type = BodyType::Static});
    Steps(20);
    EXPECT_TRUE(Near(Flat(flag.Position()), {3, crate.Position().y}, 1e-5f));
    // The static body is placed from its node before a step, and the crate falls during it. After
    // 20 steps the crate falls at about 3.9 units a second, or 0.08 a step, which is within the
    // 0.1 allowed.
    EXPECT_NEAR(body.PhysicsPosition().y, crate.Position().y, 0.1f);  // one step behind
}

TEST_F(BodySyncTest, AColliderWithoutABodyGetsAStaticBodyThatFollowsItsNode) {
    Node& wall = MakeNode("wall", {2, 0, 0});
    auto& collider = wall.Add<BoxCollider>(Vec2{1, 4});
    ASSERT_EQ(collider.Fixtures().size(), 1u);
    b2Body* own = collider.Fixtures()[0]->GetBody();
    EXPECT_EQ(own->GetType(), b2_staticBody);
    EXPECT_EQ(collider.AttachedBody(), nullptr);
    wall.SetPosition({-2, 1, 0});
    Steps(1);
    // Reads through the pointer taken before the step, so this relies on the static body being
    // moved and not made anew.
    EXPECT_TRUE(Near(FromB2(own->GetPosition()), {-2, 1}, 1e-6f));
}

TEST_F(BodySyncTest, ACollidersOnChildNodesJoinTheBodyAbove) {
    Node& cart = MakeNode("cart", {0, 0, 0});
    Body& body = cart.Add<Body>(BodyDef{.gravityScale = 0});
    Node& wheel = MakeNode("wheel", {1, 0, 0}, &cart);
    auto& circle = wheel.Add<CircleCollider>(0.25f);
    EXPECT_EQ(circle.AttachedBody(), &body);
    ASSERT_EQ(circle.Fixtures().size(), 1u);
    EXPECT_EQ(circle.Fixtures()[0]->GetBody(), body.Raw());
    // Looks the shape up at each call, because a rebuild replaces the fixture and a kept pointer
    // would be left dangling. m_p is in the body's own coordinates, so it gives the wheel's offset
    // from the cart.
    auto centre = [&] { return static_cast<b2CircleShape*>(circle.Fixtures()[0]->GetShape())->m_p; };
    EXPECT_TRUE(Near(FromB2(centre()), {1, 0}, 1e-6f));
    // Moving the child on its body rebuilds the shape where the child now is.
    wheel.SetLocalPosition({-1, 0.5f, 0});
    Steps(1);
    ASSERT_EQ(circle.Fixtures().size(), 1u);
    EXPECT_TRUE(Near(FromB2(centre()), {-1, 0.5f}, 1e-5f));
}

TEST_F(BodySyncTest, AMassReplacesTheDensitysMassAndScalesTheInertia) {
    Node& free = MakeNode("free", {0, 0, 0});
    Body& byDensity = free.Add<Body>();
    free.Add<BoxCollider>(Vec2{1, 1}, ColliderDef{.density = 3});
    Node& set = MakeNode("set", {5, 0, 0});
    Body& byMass = set.Add<Body>(BodyDef{.mass = 6});
    set.Add<BoxCollider>(Vec2{1, 1}, ColliderDef{.density = 3});
    // A 1 by 1 box of density 3 has mass 3. Setting the mass to 6 doubles that, and the inertia
    // must double with it, or the body would turn as if it were still the lighter one.
    EXPECT_NEAR(byDensity.Mass(), 3, 1e-5);
    EXPECT_NEAR(byMass.Mass(), 6, 1e-5);
    EXPECT_NEAR(byMass.Raw()->GetInertia(), 2 * byDensity.Raw()->GetInertia(), 1e-5);
}

TEST_F(BodySyncTest, ResettingABodyLikeTheRopeDoesKeepsItsSpin) {
    Body& body = Floating("link", {0, 0, 0});
    body.SetLinearVelocity({3, 1});
    body.SetAngularVelocity(90);
    // Lets the body drift and turn first, by about 18 degrees at 90 a second for 0.2 s, so that
    // the reset has something to undo.
    Steps(10);
    // What a reset does: velocity to zero, physics position, then the node's pose.
    body.SetLinearVelocity({0, 0});
    body.SetPhysicsPosition({0, 0});
    EXPECT_TRUE(Near(body.PhysicsPosition(), {0, 0}, 1e-6f));
    body.GetNode().SetPosition({0, 0, 0});
    body.GetNode().SetRotation(Quat::Identity());
    Steps(1);
    EXPECT_TRUE(Near(body.LinearVelocity(), {0, 0}, 1e-6f));
    // Writing the pose moves the body but leaves its angular velocity alone. With no damping it is
    // still the 90 set at the start.
    EXPECT_NEAR(body.AngularVelocity(), 90, 1e-3);
    EXPECT_TRUE(Near(body.PhysicsPosition(), {0, 0}, 1e-6f));
}

TEST_F(BodySyncTest, APhysicsPositionSetDirectlyReachesTheNodeAfterTheStep) {
    Body& body = Floating("crate", {0, 0, 0});
    body.SetPhysicsPosition({2, 3});
    // The node lags until a step copies the body's pose to it. As the node itself was not written,
    // its old position does not override the one set on the body.
    EXPECT_TRUE(Near(Flat(body.GetNode().Position()), {0, 0}, 1e-6f));
    Steps(1);
    EXPECT_TRUE(Near(Flat(body.GetNode().Position()), {2, 3}, 1e-6f));
}

TEST_F(BodySyncTest, VelocitiesSetBeforeTheCreationStepAreWhereTheBodyStarts) {
    Node& node = MakeNode("thrown", {0, 0, 0});
    scene.BeginBatch();
    Body& body = node.Add<Body>(BodyDef{.gravityScale = 0});
    // Set while the batch is still open, so the velocity has to last until the first step: 2 units
    // a second over 50 steps of 0.02 s end at x = 2.
    body.SetLinearVelocity({2, 0});
    scene.EndBatch();
    Steps(50);
    EXPECT_TRUE(Near(body.PhysicsPosition(), {2, 0}, 1e-3f));
}

TEST_F(BodySyncTest, NothingMovesAtTimeScaleZero) {
    Node& node = MakeNode("crate", {0, 10, 0});
    Body& body = node.Add<Body>();
    Steps(5);
    Vec2 before = body.PhysicsPosition();
    std::int64_t steps = world.StepCount();
    runtime.GetClock().SetTimeScale(0);
    Steps(30);
    EXPECT_EQ(world.StepCount(), steps);
    // Compared exactly, since no step may run at all; even a very small one would change the
    // position.
    EXPECT_EQ(body.PhysicsPosition(), before);
    EXPECT_EQ(Flat(node.Position()), before);
    runtime.GetClock().SetTimeScale(1);
    Steps(1);
    // One step and no more: the time spent at scale zero is not made up for afterwards.
    EXPECT_EQ(world.StepCount(), steps + 1);
    EXPECT_LT(body.PhysicsPosition().y, before.y);
}

TEST_F(BodySyncTest, ABodyOnAnInactiveNodeLeavesTheSimulationAndComesBackWhereItsNodeIs) {
    Node& node = MakeNode("crate", {0, 10, 0});
    Body& body = node.Add<Body>();
    Steps(5);
    node.SetActive(false);
    Steps(1);
    EXPECT_FALSE(body.Raw()->IsEnabled());
    // Taken after the step that disabled the body, so the 20 steps that follow must leave it
    // exactly here.
    Vec2 parked = body.PhysicsPosition();
    Steps(20);
    EXPECT_EQ(body.PhysicsPosition(), parked);
    // Written while the node is inactive, and taken up by the body when it comes back.
    node.SetPosition({4, 4, 0});
    node.SetActive(true);
    Steps(1);
    EXPECT_TRUE(body.Raw()->IsEnabled());
    EXPECT_NEAR(body.PhysicsPosition().x, 4, 1e-5);
    // The speed from before is kept: five steps of falling give about 1 unit a second, so the next
    // step moves it by some 0.02.
    EXPECT_NEAR(body.PhysicsPosition().y, 4, 0.05);  // one step of its old fall
}

TEST_F(BodySyncTest, DestroyingTheBodyLeavesItsCollidersOnAStaticBodyOfTheirOwn) {
    Node& node = MakeNode("crate", {0, 0, 0});
    Body& body = node.Add<Body>();
    auto& box = node.Add<BoxCollider>(Vec2{1, 1});
    scene.Destroy(body);
    Steps(2);
    // Box2D destroys a body's fixtures along with it, so the collider has to forget the body and
    // make its fixture again on a new one.
    EXPECT_EQ(box.AttachedBody(), nullptr);
    ASSERT_EQ(box.Fixtures().size(), 1u);
    EXPECT_EQ(box.Fixtures()[0]->GetBody()->GetType(), b2_staticBody);
}

}  // namespace
}  // namespace kl::testing_physics
