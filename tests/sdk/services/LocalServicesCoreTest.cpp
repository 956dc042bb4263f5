/*
 * Follows LocalServicesCore through start and anonymous sign-in, with success, scripted failure,
 * offline use and calls in the wrong order. Each request is answered through a completion at a
 * later Pump, and sign-in works only once the start has succeeded. The player id comes from the
 * file given to the core, is empty before sign-in and stays out of the log.
 */
#include "sdk/services/LocalServicesCore.h"

#include "engine/log/Log.h"
#include "sdk/services/AnonymousPlayerId.h"
#include "tests/sdk/services/ServicesTestFiles.h"

#include <gtest/gtest.h>

#include <optional>

namespace kl {
namespace {

// Counts the calls of a completion and keeps the error of the last one, so tests can tell a
// success from an answer that has not come. The function from Record holds a pointer to this
// object, so the Outcome must stay where it is until the completion has run.
struct Outcome {
    int calls = 0;
    std::optional<ServiceError> error;
    ServiceCompletion Record() {
        return [this](const std::optional<ServiceError>& e) {
            ++calls;
            error = e;
        };
    }
};

class LocalServicesCoreTest : public testing::Test {
protected:
    LocalServicesSettings Settings(double latency = 0.0) {
        LocalServicesSettings settings;
        settings.latencySeconds = latency;
        return settings;
    }
    std::filesystem::path playerFile = services_test::FreshPath("-player");
};

TEST_F(LocalServicesCoreTest, StartsAndSignsInOnLaterFramesOnly) {
    LocalServicesCore core(Settings(0.5), playerFile);
    Outcome started;
    core.Initialize(started.Record());
    EXPECT_EQ(started.calls, 0);
    // The first Pump after the request starts the wait at 0.0. With a latency of 0.5 the time 0.4
    // is too early and 0.5 completes it.
    core.Pump(0.0);
    core.Pump(0.4);
    EXPECT_EQ(started.calls, 0);
    core.Pump(0.5);
    ASSERT_EQ(started.calls, 1);
    EXPECT_FALSE(started.error);
    EXPECT_TRUE(core.IsInitialized());

    Outcome signedIn;
    EXPECT_FALSE(core.IsSignedIn());
    core.SignInAnonymously(signedIn.Record());
    // Times passed to Pump keep rising within a test; 1.5 lies a full latency of 0.5 after 1.0.
    core.Pump(1.0);
    core.Pump(1.5);
    ASSERT_EQ(signedIn.calls, 1);
    EXPECT_FALSE(signedIn.error);
    EXPECT_TRUE(core.IsSignedIn());
    // Reading the file separately gives the same id, so the core has stored the one it signed in
    // with.
    EXPECT_EQ(core.PlayerId(), LoadOrMakeAnonymousPlayerId(playerFile));
}

TEST_F(LocalServicesCoreTest, SignInBeforeTheStartFails) {
    LocalServicesCore core(Settings(), playerFile);
    Outcome signedIn;
    core.SignInAnonymously(signedIn.Record());
    // A refusal also arrives through the completion at a Pump, like a success.
    core.Pump(0.0);
    ASSERT_TRUE(signedIn.error);
    EXPECT_EQ(signedIn.error->kind, ServiceErrorKind::NotInitialized);
    EXPECT_FALSE(core.IsSignedIn());
    EXPECT_TRUE(core.PlayerId().empty());
}

TEST_F(LocalServicesCoreTest, ScriptedAndOfflineFailures) {
    struct Case {
        bool offline, failStart, failSignIn;
        std::optional<ServiceErrorKind> start, signIn;
    };
    // Being offline and a scripted start failure both prevent the start, so the sign-in that
    // follows reports NotInitialized. In the third case the start succeeds and the sign-in itself
    // fails.
    for (const Case& c : {Case{true, false, false, ServiceErrorKind::Unreachable, ServiceErrorKind::NotInitialized},
                          Case{false, true, false, ServiceErrorKind::ForcedFailure, ServiceErrorKind::NotInitialized},
                          Case{false, false, true, std::nullopt, ServiceErrorKind::ForcedFailure}}) {
        LocalServicesSettings settings = Settings();
        settings.offline = c.offline;
        settings.failCoreStart = c.failStart;
        settings.failSignIn = c.failSignIn;
        LocalServicesCore core(settings, playerFile);
        Outcome started, signedIn;
        core.Initialize(started.Record());
        // The start has to be settled before the sign-in is requested, or the third case would not
        // reach its own failure.
        core.Pump(0.0);
        core.SignInAnonymously(signedIn.Record());
        core.Pump(0.0);
        ASSERT_EQ(started.calls, 1);
        ASSERT_EQ(signedIn.calls, 1);
        // Reduces the error to its kind and keeps "no error" as an empty optional, so one
        // comparison covers both outcomes.
        EXPECT_EQ(started.error ? std::optional(started.error->kind) : std::nullopt, c.start);
        EXPECT_EQ(signedIn.error ? std::optional(signedIn.error->kind) : std::nullopt, c.signIn);
        EXPECT_FALSE(core.IsSignedIn());
    }
}

TEST_F(LocalServicesCoreTest, AFailedFirstStartIsFollowedByAGoodOne) {
    LocalServicesSettings settings = Settings();
    // The scripted failure applies to the first start only: the second succeeds on the same core
    // without a change to its settings.
    settings.failCoreStart = true;
    LocalServicesCore core(settings, playerFile);
    Outcome first, second;
    core.Initialize(first.Record());
    core.Pump(0.0);
    core.Initialize(second.Record());
    core.Pump(0.0);
    ASSERT_TRUE(first.error);
    EXPECT_FALSE(second.error);
    EXPECT_TRUE(core.IsInitialized());
}

TEST_F(LocalServicesCoreTest, ThePlayerIdIsNeverLogged) {
    // A corrupt id file makes the load log an error, so there is a line to search while a fresh id
    // is being made.
    services_test::Write(playerFile, "broken\n");
    log::Capture capture;
    LocalServicesCore core(Settings(), playerFile);
    Outcome started, signedIn;
    core.Initialize(started.Record());
    core.Pump(0.0);
    core.SignInAnonymously(signedIn.Record());
    core.Pump(0.0);
    // Without a sign-in PlayerId is empty, and an empty text is found in whatever line is
    // searched, so the loop below would say nothing about the id.
    ASSERT_TRUE(core.IsSignedIn());
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find(core.PlayerId()), std::string::npos);
}

}  // namespace
}  // namespace kl
