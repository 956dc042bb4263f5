/*
 * Checks that a marker passes a death on to its subscribers, and that the lookup finds it only on
 * the node that holds it and only until it is destroyed.
 */
#include "game/stage/EnvironmentInteractor.h"

#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(EnvironmentInteractor, DeadRaisesTheDeathEvent) {
    Runtime runtime;
    Node& man = runtime.GetScene().CreateNode("man");
    auto& marker = man.Add<EnvironmentInteractor>();
    marker.Dead();  // no subscriber: nothing to do, nothing breaks
    int deaths = 0;
    marker.OnDeadCallback.Add([&] { ++deaths; });
    marker.Dead();
    EXPECT_EQ(deaths, 1);
}

TEST(EnvironmentInteractor, FoundOnTheNodeItselfOnlyWhileLive) {
    Runtime runtime;
    Scene& scene = runtime.GetScene();
    Node& man = scene.CreateNode("man");
    Node& hand = scene.CreateNode("hand", &man);
    auto& marker = man.Add<EnvironmentInteractor>();
    EXPECT_EQ(EnvironmentInteractor::On(man), &marker);
    EXPECT_EQ(EnvironmentInteractor::On(hand), nullptr);
    // No frame runs between the destruction and the lookup, so a destroyed marker must disappear
    // from the lookup at once.
    scene.Destroy(marker);
    EXPECT_EQ(EnvironmentInteractor::On(man), nullptr);
}

}  // namespace
}  // namespace kl
