// Trigger contacts: delivered after the step, one at a time, to both nodes, and never from
// inside Box2D, whatever the handlers do to the colliders.
#include "PhysicsFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/log/Log.h"

#include <box2d/b2_body.h>

#include <limits>

namespace kl::testing_physics {
namespace {

using Lines = std::vector<std::string>;

class TriggerTest : public PhysicsTest {
protected:
    // A goal zone: a 1 x 1 trigger around the origin with no body of its own.
    Ear& Zone(const std::string& name = "zone", Vec3 at = {0, 0, 0}) {
        Node& node = MakeNode(name, at);
        zone = &node.Add<BoxCollider>(Vec2{1, 1}, ColliderDef{.isTrigger = true});
        return node.Add<Ear>();
    }
    // A weightless ball that flies down at 5 units per second from `height`.
    Ear& Ball(const std::string& name, float height, float x = 0) {
        Node& node = MakeNode(name, {x, height, 0});
        node.Add<Body>(BodyDef{.gravityScale = 0}).SetLinearVelocity({0, -5});
        node.Add<CircleCollider>(0.25f);
        return node.Add<Ear>();
    }

    BoxCollider* zone = nullptr;
};

TEST_F(TriggerTest, ABallPassingThroughReportsEnterAndExitOnceEachToBothNodes) {
    Ear& zoneEar = Zone();
    Ear& ballEar = Ball("ball", 2);
    Steps(60);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball"}));
    EXPECT_EQ(ballEar.Lines(), (Lines{"enter zone", "exit zone"}));
    // Each names the other collider; both halves of a contact come in the same step.
    auto* ballCollider = ballEar.GetNode().Get<Collider>();
    EXPECT_EQ(zoneEar.heard[0].other, ballCollider);
    EXPECT_EQ(ballEar.heard[0].other, zone);
    EXPECT_EQ(&zoneEar.heard[0].other->GetNode(), &ballEar.GetNode());
    EXPECT_EQ(zoneEar.heard[0].step, ballEar.heard[0].step);
    EXPECT_LT(zoneEar.heard[0].step, zoneEar.heard[1].step);
    // The ball's edge reaches the zone after (2 - 0.75) / 5 s = 12.5 steps; Box2D begins
    // the contact in the step after the broad phase finds the pair.
    EXPECT_GE(zoneEar.heard[0].step, 13);
    EXPECT_LE(zoneEar.heard[0].step, 15);
}

// A pose that is not finite overlaps everything in Box2D's broad phase; what such a body
// seems to touch must never reach the game (a goal reached by a man at NaN, say).
TEST_F(TriggerTest, ABodyWhosePoseIsNotFiniteLeavesTheSimulationHavingTouchedNothing) {
    log::Capture capture;
    Ear& zoneEar = Zone();
    Ear& ballEar = Ball("ball", 3);
    Steps(2);
    Vec3 before = ballEar.GetNode().Position();
    b2Body& ball = *ballEar.GetNode().Get<Body>()->Raw();
    float nan = std::numeric_limits<float>::quiet_NaN();
    ball.SetLinearVelocity({nan, nan});
    ball.SetAwake(true);
    Steps(30);
    EXPECT_TRUE(zoneEar.Lines().empty());
    EXPECT_TRUE(ballEar.Lines().empty());
    EXPECT_FALSE(ball.IsEnabled());
    EXPECT_TRUE(capture.HasContaining(log::Level::Error,
                                      "Body on \"ball\" left the simulation: its pose after a physics step is not finite"));
    EXPECT_EQ(capture.Lines().size(), 1u);
    // The node keeps the last pose the simulation gave it.
    EXPECT_EQ(ballEar.GetNode().Position(), before);
}

TEST_F(TriggerTest, ContactsComeInStepOrder) {
    Ear& zoneEar = Zone();
    Ball("early", 1.5f, -0.2f);
    Ball("late", 4.5f, 0.2f);
    Steps(80);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter early", "exit early", "enter late", "exit late"}));
    for (std::size_t i = 1; i < zoneEar.heard.size(); ++i)
        EXPECT_LT(zoneEar.heard[i - 1].step, zoneEar.heard[i].step);
}

TEST_F(TriggerTest, AColliderOfThreeFixturesEntersOnce) {
    Ear& zoneEar = Zone();
    Node& pill = MakeNode("pill", {0, 2, 0});
    pill.Add<Body>(BodyDef{.gravityScale = 0}).SetLinearVelocity({0, -5});
    auto& capsule = pill.Add<CapsuleCollider>(Vec2{0.3f, 0.8f}, CapsuleDirection::Vertical);
    EXPECT_EQ(capsule.Fixtures().size(), 3u);
    Steps(60);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter pill", "exit pill"}));
}

TEST_F(TriggerTest, SolidCollidersJustCollide) {
    Node& ground = MakeNode("ground", {0, 0, 0});
    ground.Add<BoxCollider>(Vec2{10, 1});
    Ear& groundEar = ground.Add<Ear>();
    Node& crate = MakeNode("crate", {0, 2, 0});
    Body& body = crate.Add<Body>();
    crate.Add<BoxCollider>(Vec2{1, 1});
    Steps(100);
    EXPECT_TRUE(groundEar.heard.empty());
    EXPECT_NEAR(body.PhysicsPosition().y, 1.0f, 0.02f);  // resting on the ground's top at 0.5
}

TEST_F(TriggerTest, DisablingAColliderInsideAHandlerDeliversItsExitAfterTheHandler) {
    Ear& zoneEar = Zone();
    Ear& ballEar = Ball("ball", 2);
    zoneEar.onEnter = [&](Collider&) { zone->SetEnabled(false); };
    Steps(60);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball"}));
    EXPECT_EQ(ballEar.Lines(), (Lines{"enter zone", "exit zone"}));
    // All in the step of the enter: the exit waited until the enter was delivered to both.
    EXPECT_EQ(ballEar.heard[1].step, zoneEar.heard[0].step);
    EXPECT_TRUE(zone->Fixtures().empty());
}

TEST_F(TriggerTest, ADisabledColliderEntersAgainOnceSwitchedBackOn) {
    Ear& zoneEar = Zone();
    Node& node = MakeNode("ball", {0, 0, 0});
    node.Add<Body>(BodyDef{.gravityScale = 0});
    auto& ball = node.Add<CircleCollider>(0.25f);
    Steps(3);
    ball.SetEnabled(false);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball"}));  // at once, outside a step
    Steps(3);
    ball.SetEnabled(true);
    Steps(3);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball", "enter ball"}));
}

// However the caller names it, a collider switched off leaves at once.
TEST_F(TriggerTest, AColliderSwitchedOffThroughItsBaseLeavesAtOnceToo) {
    Ear& zoneEar = Zone();
    Ball("ball", 0.5f);
    Steps(3);
    Component& asComponent = *zone;
    asComponent.SetEnabled(false);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball"}));
    EXPECT_TRUE(zone->Fixtures().empty());
    asComponent.SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball", "enter ball"}));
}

TEST_F(TriggerTest, DestroyingAColliderInsideAHandlerDeliversItsExitWhileItStillExists) {
    Ear& zoneEar = Zone();
    Ear& ballEar = Ball("ball", 2);
    zoneEar.onEnter = [&](Collider&) { scene.Destroy(*zone); };
    ballEar.onExit = [&](Collider& other) { EXPECT_TRUE(other.IsMarkedForDestroy()); };
    Steps(60);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball"}));
    EXPECT_EQ(ballEar.Lines(), (Lines{"enter zone", "exit zone"}));
    EXPECT_EQ(zoneEar.GetNode().Get<Collider>(), nullptr);
}

TEST_F(TriggerTest, ADestroyedNodeHearsNothingMoreButTheOtherSideHearsItLeave) {
    Ear& zoneEar = Zone();
    Ear& ballEar = Ball("ball", 2);
    zoneEar.onEnter = [&](Collider& other) { scene.Destroy(other.GetNode()); };
    Steps(60);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball"}));
    (void)ballEar;  // destroyed with its node
}

TEST_F(TriggerTest, ANodeMadeInactiveLeavesTheZoneAndComesBackIn) {
    Ear& zoneEar = Zone();
    Node& node = MakeNode("ball", {0, 0, 0});
    node.Add<Body>(BodyDef{.gravityScale = 0});
    node.Add<CircleCollider>(0.25f);
    Ear& ballEar = node.Add<Ear>();
    Steps(3);
    node.SetActive(false);
    Steps(1);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball"}));
    EXPECT_EQ(ballEar.Lines(), (Lines{"enter zone"}));  // inactive nodes hear nothing
    node.SetActive(true);
    Steps(3);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball", "enter ball"}));
}

TEST_F(TriggerTest, AMovingStaticTriggerFindsASleepingBody) {
    // A body that has come to rest sleeps; Box2D updates no contact between it and a
    // static trigger unless something wakes it.
    Node& ground = MakeNode("ground", {0, 0, 0});
    ground.Add<BoxCollider>(Vec2{10, 1});
    Node& crate = MakeNode("crate", {0, 1, 0});
    Body& body = crate.Add<Body>();
    crate.Add<BoxCollider>(Vec2{1, 1});
    Ear& crateEar = crate.Add<Ear>();
    Ear& spikeEar = Zone("spike", {4, 1, 0});
    Steps(100);
    ASSERT_FALSE(body.IsAwake());
    spikeEar.GetNode().SetPosition({0.2f, 1, 0});
    Steps(3);
    EXPECT_EQ(spikeEar.Lines(), (Lines{"enter crate"}));
    EXPECT_EQ(crateEar.Lines(), (Lines{"enter spike"}));
}

TEST_F(TriggerTest, ComponentsAddedByAHandlerDoNotUpsetTheDelivery) {
    Ear& zoneEar = Zone();
    Ball("ball", 2);
    zoneEar.onEnter = [&](Collider&) {
        for (int i = 0; i < 20; ++i) zoneEar.GetNode().Add<Ear>();
    };
    Steps(60);
    EXPECT_EQ(zoneEar.Lines(), (Lines{"enter ball", "exit ball"}));
    // The ears added during the enter hear the exit.
    auto* added = dynamic_cast<Ear*>(zoneEar.GetNode().Components().back().get());
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Lines(), (Lines{"exit ball"}));
}

}  // namespace
}  // namespace kl::testing_physics
