/*
 * Checks what the spike and goal triggers do when a collider enters and leaves their zone. The
 * fixture builds both nodes, each test adds the trigger and marker it needs, and then the visitor
 * is carried in and out while callbacks are counted. Both triggers react only to a collider whose
 * own node holds a live marker.
 */
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/runtime/Runtime.h"
#include "game/stage/DestinationTrigger.h"
#include "game/stage/EnvironmentInteractor.h"
#include "game/stage/SpikeTrigger.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

constexpr float kStep = 0.02f;

// A zone at the origin and a visitor that the test carries in and out by writing its node.
class ContactTest : public ::testing::Test {
protected:
    // The radii 0.5 and 0.2 touch at a distance of 0.7, so the visitor starts well clear at 3.
    // Without gravity it stays where the test puts it.
    ContactTest() {
        zone.Add<CircleCollider>(0.5f, ColliderDef{true});
        visitor.SetPosition({3, 0, 0});
        BodyDef floating;
        floating.gravityScale = 0;
        visitor.Add<Body>(floating);
        visitor.Add<CircleCollider>(0.2f);
    }
    // Writing the position alone reports no contact. The frames stepped afterwards let physics see
    // the move before a test reads its counters.
    void Visit() {
        visitor.SetPosition({0, 0, 0});
        runtime.StepFrame(kStep);
        runtime.StepFrame(kStep);
    }
    void Leave() {
        visitor.SetPosition({3, 0, 0});
        runtime.StepFrame(kStep);
        runtime.StepFrame(kStep);
    }

    // The runtime must be declared first, because the references below are initialised from it in
    // order.
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Node& zone = scene.CreateNode("zone");
    Node& visitor = scene.CreateNode("visitor");
};

TEST_F(ContactTest, SpikeKillsOnEnterAndAgainOnExit) {
    zone.Add<SpikeTrigger>();
    auto& marker = visitor.Add<EnvironmentInteractor>();
    int deaths = 0;
    marker.OnDeadCallback.Add([&] { ++deaths; });
    Visit();
    EXPECT_EQ(deaths, 1);
    Leave();
    EXPECT_EQ(deaths, 2);
}

TEST_F(ContactTest, SpikeIgnoresWhatIsNotTheMan) {
    zone.Add<SpikeTrigger>();
    Node& hand = scene.CreateNode("hand", &visitor);  // a marker below the collider's node does not count
    auto& marker = hand.Add<EnvironmentInteractor>();
    int deaths = 0;
    marker.OnDeadCallback.Add([&] { ++deaths; });
    Visit();
    Leave();
    EXPECT_EQ(deaths, 0);
}

// Only the marker is destroyed. The visitor's node and collider remain and still enter the zone.
TEST_F(ContactTest, SpikeIgnoresADestroyedMarker) {
    zone.Add<SpikeTrigger>();
    auto& marker = visitor.Add<EnvironmentInteractor>();
    int deaths = 0;
    marker.OnDeadCallback.Add([&] { ++deaths; });
    scene.Destroy(marker);
    Visit();
    EXPECT_EQ(deaths, 0);
}

TEST_F(ContactTest, GoalZoneTellsEnterAndExitOfAnyMarkedCollider) {
    auto& goal = zone.Add<DestinationTrigger>();
    visitor.Add<EnvironmentInteractor>();
    int enters = 0, exits = 0;
    goal.OnEnterCallback.Add([&] { ++enters; });
    goal.OnExitCallback.Add([&] { ++exits; });
    Visit();
    EXPECT_EQ(enters, 1);
    // Two frames spent inside the zone must not count as an exit.
    EXPECT_EQ(exits, 0);
    Leave();
    EXPECT_EQ(exits, 1);
}

TEST_F(ContactTest, GoalZoneIgnoresUnmarkedColliders) {
    auto& goal = zone.Add<DestinationTrigger>();
    int enters = 0;
    goal.OnEnterCallback.Add([&] { ++enters; });
    Visit();
    EXPECT_EQ(enters, 0);
}

}  // namespace
}  // namespace kl
