// The online services join a run time as the game's services and leave it when they go:
// the run time steps on without their pump.
#include "engine/runtime/Runtime.h"
#include "game/online/GameServices.h"
#include "game/online/OnlineServices.h"
#include "tests/game/online/FakeBackendClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>

namespace kl {
namespace {

TEST(OnlineServicesTest, JoinTheRunTimeWhileTheyLiveAndPumpOncePerFrame) {
    Runtime runtime;
    auto client = std::make_unique<FakeBackendClient>();
    FakeBackendClient& fake = *client;
    std::shared_ptr<int> pumps = fake.pumps;
    std::optional<OnlineServices> online;
    online.emplace(runtime, OnlineParts{std::move(client), nullptr, "device"});
    EXPECT_EQ(&runtime.GetServices().Game().backend, &fake);
    EXPECT_EQ(runtime.GetServices().Game().device.identifier, "device");
    runtime.StepFrames(3);
    EXPECT_EQ(*pumps, 3);

    online.reset();
    EXPECT_THROW(runtime.GetServices().Game(), std::logic_error);
    runtime.StepFrames(3);
    EXPECT_EQ(*pumps, 3);
}

}  // namespace
}  // namespace kl
