// A jointed chain under a kinematic anchor that the game moves every physics step, as the
// rope's control point is moved.
#include "PhysicsFixture.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsMath.h"

#include <box2d/b2_joint.h>

#include <algorithm>
#include <cstdio>

namespace kl::testing_physics {
namespace {

constexpr int kLinks = 12;
constexpr float kLinkLength = 0.25f;
constexpr Vec3 kStart{0, 12, 0};

class RopeChainTest : public PhysicsTest {
protected:
    // The anchor, twelve capsule links each pinned at its top to the one above, and a
    // heavier bob at the end, all under one rope node.
    void BuildRope(std::function<Vec3(int)> path) {
        scene.BeginBatch();
        Node& rope = MakeNode("rope", {0, 0, 0});
        Node& anchorNode = MakeNode("anchor", kStart, &rope);
        anchor = &anchorNode.Add<Body>(BodyDef{.type = BodyType::Kinematic});
        anchorNode.Add<Mover>(std::move(path));
        Body* above = anchor;
        BodyDef link{.linearDamping = 1, .angularDamping = 1};
        for (int i = 0; i < kLinks; ++i) {
            float y = kStart.y - (static_cast<float>(i) + 0.5f) * kLinkLength;
            Node& node = MakeNode("link " + std::to_string(i), {0, y, 0}, &rope);
            Body& body = node.Add<Body>(link);
            node.Add<CapsuleCollider>(Vec2{0.08f, kLinkLength}, CapsuleDirection::Vertical);
            joints.push_back(
                &node.Add<HingeJoint>(JointDef{.connectedBody = above, .anchor = {0, kLinkLength / 2}}));
            links.push_back(&body);
            above = &body;
        }
        float bottom = kStart.y - kLinks * kLinkLength;
        Node& bobNode = MakeNode("bob", {0, bottom - 0.15f, 0}, &rope);
        bob = &bobNode.Add<Body>(BodyDef{.linearDamping = 1, .angularDamping = 1});
        bobNode.Add<CircleCollider>(0.15f);
        joints.push_back(&bobNode.Add<HingeJoint>(JointDef{.connectedBody = above, .anchor = {0, 0.15f}}));
        scene.EndBatch();
    }

    // The widest gap between the two sides of any joint.
    float WidestGap() const {
        float widest = 0;
        for (auto* joint : joints) {
            b2Joint* raw = joint->Raw();
            widest = std::max(widest, (raw->GetAnchorA() - raw->GetAnchorB()).Length());
        }
        return widest;
    }

    Body* anchor = nullptr;
    Body* bob = nullptr;
    std::vector<Body*> links;
    std::vector<HingeJoint*> joints;
};

TEST_F(RopeChainTest, TheChainFollowsTheMovingAnchorAndSettlesUnderIt) {
    // Three units to the right at 3 units per second, then held there.
    constexpr int kSweep = 50;
    auto path = [](int step) {
        float t = std::min(1.0f, static_cast<float>(step + 1) / kSweep);
        return kStart + Vec3{3 * t, 0, 0};
    };
    BuildRope(path);
    for (auto* joint : joints) ASSERT_NE(joint->Raw(), nullptr);

    float widestWhileMoving = 0, anchorOffPath = 0;
    for (int step = 0; step < kSweep; ++step) {
        Steps(1);
        widestWhileMoving = std::max(widestWhileMoving, WidestGap());
        anchorOffPath = std::max(anchorOffPath, (anchor->PhysicsPosition() - Flat(path(step))).Length());
    }
    Steps(1000);  // twenty seconds held still
    Vec2 under = bob->PhysicsPosition() - anchor->PhysicsPosition();
    float hang = kLinks * kLinkLength + 0.15f;
    std::printf(
        "rope: widest joint gap while moving %.4f, anchor off its path %.6f, "
        "bob at (%.4f, %.4f) from the anchor, speed %.5f, widest gap at rest %.5f\n",
        widestWhileMoving, anchorOffPath, under.x, under.y, bob->LinearVelocity().Length(), WidestGap());

    EXPECT_LT(anchorOffPath, 1e-4f);      // the drive lands on the path every step
    EXPECT_LT(widestWhileMoving, 0.05f);  // the joints hold while the anchor moves
    EXPECT_TRUE(Near(anchor->LinearVelocity(), {0, 0}, 1e-6f));
    EXPECT_NEAR(under.x, 0, 0.01f);  // straight under the anchor
    EXPECT_NEAR(under.y, -hang, 0.05f);
    EXPECT_LT(bob->LinearVelocity().Length(), 0.01f);
    // Nodes follow their bodies.
    for (auto* body : links)
        EXPECT_TRUE(Near(Flat(body->GetNode().Position()), body->PhysicsPosition(), 1e-5f));
}

TEST_F(RopeChainTest, AResetPutsEveryBodyBackAtOnce) {
    BuildRope([](int step) { return kStart + Vec3{std::min(2.0f, 0.05f * static_cast<float>(step)), 0, 0}; });
    // The rope's first-frame snapshot of every body from its node down.
    std::vector<Body*> bodies{anchor};
    bodies.insert(bodies.end(), links.begin(), links.end());
    bodies.push_back(bob);
    std::vector<Vec2> physics;
    std::vector<Vec3> nodes;
    for (auto* body : bodies) {
        physics.push_back(body->PhysicsPosition());
        nodes.push_back(body->GetNode().Position());
    }
    Steps(100);
    anchor->GetNode().Get<Mover>()->SetEnabled(false);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->SetLinearVelocity({0, 0});
        bodies[i]->SetPhysicsPosition(physics[i]);
        bodies[i]->GetNode().SetPosition(nodes[i]);
        bodies[i]->GetNode().SetRotation(Quat::Identity());
    }
    anchor->GetNode().SetPosition(kStart);  // the control point placed back
    Steps(1);
    for (std::size_t i = 0; i < bodies.size(); ++i)
        EXPECT_TRUE(Near(bodies[i]->PhysicsPosition(), physics[i], 0.02f)) << bodies[i]->GetNode().Name();
    EXPECT_LT(WidestGap(), 0.05f);
}

}  // namespace
}  // namespace kl::testing_physics
