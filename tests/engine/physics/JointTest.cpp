// Joints: made from their fields once both bodies exist, gone with either body.
#include "PhysicsFixture.h"

#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_joint.h>

namespace kl::testing_physics {
namespace {

// Hangs thin boxes from hinge and distance joints, steps the world and checks where the bodies end
// up and whether the Box2D joint behind each component exists. Box adds the Body before its 0.2 by
// 1 collider and returns the body, and the tests then add the joint to that body's node. The box
// is 1 high, so the local point (0, 0.5) is its top middle, which serves both as the hinge anchor
// and as the point FromB2Top reads.
class JointTest : public PhysicsTest {
protected:
    // The world point at the top middle of a box made by Box.
    static Vec2 FromB2Top(Body& body) {
        // GetWorldPoint applies the body's position and rotation, so the result follows the top as
        // the box swings; unturned at the origin it is (0, 0.5).
        b2Vec2 top = body.Raw()->GetWorldPoint({0, 0.5f});
        return {top.x, top.y};
    }
    Body& Box(const std::string& name, Vec3 at, BodyDef def = {}) {
        Node& node = MakeNode(name, at);
        Body& body = node.Add<Body>(def);
        node.Add<BoxCollider>(Vec2{0.2f, 1});
        return body;
    }
};

TEST_F(JointTest, AHingeWithoutAConnectedBodyPinsItToTheWorld) {
    Body& door = Box("door", {0, 0, 0});
    auto& hinge = door.GetNode().Add<HingeJoint>(JointDef{.anchor = {0, 0.5f}});
    ASSERT_NE(hinge.Raw(), nullptr);
    door.SetAngularVelocity(0);
    Steps(100);
    // Hanging from its top, where it started.
    EXPECT_TRUE(Near(FromB2Top(door), {0, 0.5f}, 1e-3f));
}

TEST_F(JointTest, HingeLimitsHoldTheTurn) {
    Body& arm = Box("arm", {0, 0, 0});
    arm.GetNode().SetEulerAngles({0, 0, 0});
    auto& hinge = arm.GetNode().Add<HingeJoint>(JointDef{.anchor = {0, 0.5f}}, HingeLimits{true, -10, 20});
    arm.SetAngularVelocity(720);
    Steps(20);
    // Angle() is compared in the units of the limits, -10 to 20, with half a unit of slack because
    // the solver may overshoot a limit slightly.
    EXPECT_LE(hinge.Angle(), 20.5f);
    arm.SetAngularVelocity(-720);
    Steps(20);
    EXPECT_GE(hinge.Angle(), -10.5f);
}

TEST_F(JointTest, ADistanceJointKeepsItsLengthOrOnlyAMaximum) {
    Body& top = Box("top", {0, 5, 0}, BodyDef{.type = BodyType::Static});
    Body& rod = Box("rod", {1, 5, 0});
    Body& string = Box("string", {-1, 5, 0});
    // Both measured from the top's origin.
    JointDef toTop{.connectedBody = &top, .autoConnectedAnchor = false};
    // The rod takes its length from where the bodies stand when the joint is made: (1, 5) to (0,
    // 5) is 1.
    auto& rigid = rod.GetNode().Add<DistanceJoint>(toTop);
    // The string also starts 1 away but may reach 2, so it begins slack.
    auto& loose = string.GetNode().Add<DistanceJoint>(
        toTop, DistanceSpan{.distance = 2, .autoDistance = false, .maxDistanceOnly = true});
    EXPECT_NEAR(rigid.Distance(), 1, 1e-5);
    EXPECT_NEAR(loose.Distance(), 2, 1e-5);
    Steps(10);
    EXPECT_NEAR((rod.PhysicsPosition() - top.PhysicsPosition()).Length(), 1, 0.01f);
    // Only an upper bound here, since the string may still be falling inside its slack; after the
    // longer run it must hang taut at 2.
    EXPECT_LT((string.PhysicsPosition() - top.PhysicsPosition()).Length(), 2.01f);
    Steps(200);
    EXPECT_NEAR((string.PhysicsPosition() - top.PhysicsPosition()).Length(), 2, 0.02f);
}

TEST_F(JointTest, AJointWaitsForAConnectedBodyOnAnInactiveNode) {
    Node& holder = MakeNode("holder", {0, 5, 0});
    holder.SetActive(false);
    Body& anchor = holder.Add<Body>(BodyDef{.type = BodyType::Static});
    Body& weight = Box("weight", {0, 4, 0});
    auto& hinge = weight.GetNode().Add<HingeJoint>(JointDef{.connectedBody = &anchor, .anchor = {0, 0.5f}});
    EXPECT_NE(hinge.Raw(), nullptr);  // made on a body that waits outside the simulation
    Steps(10);
    EXPECT_LT(weight.PhysicsPosition().y, 4);  // falls: its anchor is not in the world
    holder.SetActive(true);
    // The weight has been falling, so its speed is cleared and it is put back at y = 4. Its anchor
    // is then at 4 + 0.5 = 4.5 again, where the joint was made, and the hinge has no gap to pull
    // shut.
    weight.SetLinearVelocity({0, 0});
    weight.SetPhysicsPosition({0, 4});
    Steps(50);
    EXPECT_NEAR(weight.PhysicsPosition().y, 4, 0.01f);
}

TEST_F(JointTest, DestroyingEitherBodyTakesTheJointWithIt) {
    Body& top = Box("top", {0, 5, 0}, BodyDef{.type = BodyType::Static});
    Body& weight = Box("weight", {0, 4, 0});
    auto& hinge = weight.GetNode().Add<HingeJoint>(JointDef{.connectedBody = &top, .anchor = {0, 0.5f}});
    ASSERT_NE(hinge.Raw(), nullptr);
    scene.Destroy(top.GetNode());
    Steps(5);
    EXPECT_EQ(hinge.Raw(), nullptr);
    // The component outlives the other body, so it must drop its pointer to it as well as the
    // Box2D joint.
    EXPECT_EQ(hinge.ConnectedBody(), nullptr);
    EXPECT_LT(weight.PhysicsPosition().y, 4);  // falls free
    // Destroys a joint component whose Box2D joint is already gone; the step after it runs the
    // world past that removal.
    scene.Destroy(hinge);
    Steps(1);
}

TEST_F(JointTest, AJointWithoutABodyOnItsNodeSaysSoOnce) {
    log::Capture capture;
    Node& node = MakeNode("loose", {0, 0, 0});
    auto& hinge = node.Add<HingeJoint>();
    // Several steps, so a message repeated in each step would break the count of one below.
    Steps(3);
    EXPECT_EQ(hinge.Raw(), nullptr);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, "HingeJoint on \"loose\" has no Body on its node; it holds nothing");
}

}  // namespace
}  // namespace kl::testing_physics
