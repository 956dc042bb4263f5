/*
 * Runs the in-game review routine on a real runtime and steps frames by hand, so a test can tell
 * which frame moved it on. The routine belongs to a screen component, and the scripted client
 * keeps its callbacks until the test answers them. Results are read from the routine handle, the
 * flow token that was launched and the captured log lines.
 */
#include "game/services/ReviewPrompt.h"

#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "sdk/services/LocalReviewClient.h"
#include "tests/game/services/ScriptedReviewClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

namespace kl {
namespace {

class Screen final : public Component {};

class ReviewPromptTest : public testing::Test {
protected:
    RoutineHandle Start(ReviewClient& client) { return screen.StartRoutine(PopInGameComment(client)); }
    bool Running(RoutineHandle handle) { return runtime.Routines().IsRunning(handle); }

    Runtime runtime;
    // Members are built in declaration order, so the runtime has to stay above the screen that is
    // created in its scene.
    Screen& screen = runtime.GetScene().CreateNode("InGame").Add<Screen>();
    log::Capture capture;
};

TEST_F(ReviewPromptTest, AGrantedRequestIsLaunchedWithItsFlowAndEndsQuietly) {
    ScriptedReviewClient client;
    RoutineHandle routine = Start(client);
    // The request goes out while the routine is being started, before a frame has been stepped.
    EXPECT_EQ(client.requests, 1);
    client.AnswerRequest({ReviewErrorCode::NoError, ReviewFlow{"flow-1"}});
    EXPECT_FALSE(client.launchedWith);  // the routine goes on in the frame loop
    runtime.StepFrame();
    ASSERT_EQ(client.launchedWith, "flow-1");
    // The launch has not been answered yet, and the routine waits for that answer before it ends.
    EXPECT_TRUE(Running(routine));
    client.AnswerLaunch(ReviewErrorCode::NoError);
    runtime.StepFrame();
    EXPECT_FALSE(Running(routine));
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ReviewPromptTest, AFailedRequestIsLoggedByItsCodeNameAndNothingIsLaunched) {
    ScriptedReviewClient client;
    RoutineHandle routine = Start(client);
    client.AnswerRequest({ReviewErrorCode::NoStoreConnection, {}});
    runtime.StepFrames(2);
    EXPECT_FALSE(client.launchedWith);
    EXPECT_FALSE(Running(routine));
    EXPECT_TRUE(capture.Has(log::Level::Info, "NoStoreConnection"));
}

TEST_F(ReviewPromptTest, AFailedLaunchIsLoggedByItsCodeName) {
    ScriptedReviewClient client;
    Start(client);
    client.AnswerRequest({ReviewErrorCode::NoError, ReviewFlow{"flow-2"}});
    runtime.StepFrame();
    client.AnswerLaunch(ReviewErrorCode::InternalError);
    runtime.StepFrame();
    EXPECT_TRUE(capture.Has(log::Level::Info, "InternalError"));
}

TEST_F(ReviewPromptTest, OnThisDesktopTheRequestSaysNoReviewFlowIsAvailable) {
    LocalReviewClient client;
    // Declared after the client that its callback captures by reference, so the subscription is
    // destroyed before the client.
    Tick::Subscription pump = runtime.AddServicePump([&] { client.Pump(runtime.GetClock().UnscaledTime()); });
    RoutineHandle routine = Start(client);
    runtime.StepFrames(3);
    EXPECT_FALSE(Running(routine));
    EXPECT_TRUE(capture.Has(log::Level::Info, "ReviewFlowNotAvailable"));
}

TEST_F(ReviewPromptTest, TheRoutineEndsWithItsScreen) {
    ScriptedReviewClient client;
    RoutineHandle routine = Start(client);
    runtime.GetScene().Destroy(screen.GetNode());
    runtime.StepFrame();
    // The callback was handed over while the screen still existed. Calling it now has to be
    // harmless and must not lead to a launch.
    client.AnswerRequest({ReviewErrorCode::NoError, ReviewFlow{"late"}});
    runtime.StepFrame();
    EXPECT_FALSE(Running(routine));
    EXPECT_FALSE(client.launchedWith);
}

}  // namespace
}  // namespace kl
