/*
 * Runs an AnalyticsManager through whole launches of a ServicesWorld and checks what it logs,
 * stores and records. Creation reads the stored event cap; a frame later a chain begins that
 * starts the services, signs in, fetches remote settings and, with consent, binds the stage
 * events. The tests therefore prepare the store, the remote file and the service settings before
 * creating the manager, then step frames. Events raised on the fake stage-select screen end up in
 * the recorded events, up to the cap. Tests that need several launches make a new world for each.
 */
#include "tests/game/services/ServicesFixture.h"

#include <string>

namespace kl {
namespace {

class AnalyticsManagerTest : public ServicesFixture {
protected:
    // Owns the world that w refers to, so it is declared first. Tests that loop over cases leave
    // this world idle and shadow w with one of their own.
    std::unique_ptr<ServicesWorld> launch = Launch("first");
    ServicesWorld& w = *launch;
};

TEST_F(AnalyticsManagerTest, AtCreationItIsTheInstanceAndLoadsTheStoredCap) {
    // Stored before Create, because the cap is read while the manager is being created and no
    // frame is stepped here.
    w.store.SetInt("SendEventLimit", 7);
    AnalyticsManager& analytics = w.Create();
    EXPECT_EQ(AnalyticsManager::Instance(), &analytics);
    EXPECT_EQ(analytics.SendEventLimit(), 7);
    EXPECT_TRUE(capture.Has(log::Level::Info, "Load SendEventLimit : 7"));
    EXPECT_EQ(analytics.NewsInConfig(), "");
    EXPECT_EQ(analytics.DemoNews(), "");
}

TEST_F(AnalyticsManagerTest, WithoutAStoredCapTheCapIs200) {
    EXPECT_EQ(w.Create().SendEventLimit(), 200);
    EXPECT_TRUE(capture.Has(log::Level::Info, "Load SendEventLimit : 200"));
}

TEST_F(AnalyticsManagerTest, TheServicesAreStartedOneFrameAfterCreationNotBefore) {
    // The long latency separates asking for the start from finishing it: the services stay
    // uninitialised even after the frame that asks.
    w.parts.settings.latencySeconds = 10.0;  // nothing completes during this test
    w.Create();
    EXPECT_FALSE(w.services->Core().IsInitialized());
    w.runtime.StepFrame();  // the one-frame wait ends here and the start is asked for
    EXPECT_FALSE(w.services->Core().IsInitialized());
    EXPECT_FALSE(w.manager->EventsRegistered());
}

TEST_F(AnalyticsManagerTest, FreshSettingsSetTheCapTheNewsAndTheStoredCap) {
    w.WriteRemote(R"({"SendEventLimit": 3, "NewsInConfig": "news", "DemoNews": "demo"})");
    AnalyticsManager& analytics = w.CreateStarted();
    EXPECT_TRUE(w.services->Core().IsSignedIn());
    EXPECT_TRUE(capture.Has(log::Level::Info, "New settings loaded this session; update values accordingly."));
    EXPECT_TRUE(capture.Has(log::Level::Info, "Set SendEventLimit : 3"));
    EXPECT_EQ(analytics.SendEventLimit(), 3);
    // The fresh cap is also written to the store, where the next launch finds it before any
    // settings arrive.
    EXPECT_EQ(w.store.GetInt("SendEventLimit", -1), 3);
    EXPECT_EQ(analytics.NewsInConfig(), "news");
    EXPECT_EQ(analytics.DemoNews(), "demo");
}

TEST_F(AnalyticsManagerTest, FreshSettingsWithoutTheNewsGiveEmptyNewsAndTheDefaultDemoText) {
    w.WriteRemote("{}");
    AnalyticsManager& analytics = w.CreateStarted();
    EXPECT_EQ(analytics.NewsInConfig(), "");
    // The default text belongs to fresh settings that lack the key. Before any fresh settings,
    // DemoNews is an empty string.
    EXPECT_EQ(analytics.DemoNews(), "New updates only on mobile version!");
}

TEST_F(AnalyticsManagerTest, FreshSettingsWithoutACapKeepTheCurrentOneAndStoreNothing) {
    w.store.SetInt("SendEventLimit", 5);
    w.WriteRemote(R"({"NewsInConfig": "news"})");
    AnalyticsManager& analytics = w.CreateStarted();
    EXPECT_EQ(analytics.SendEventLimit(), 5);
    EXPECT_EQ(w.store.GetInt("SendEventLimit", -1), 5);
    EXPECT_TRUE(capture.Has(log::Level::Info, "Set SendEventLimit : 5"));
    // Six entries against a cap of 5: the sixth is dropped, which shows that the stored cap is
    // still the one applied.
    for (int stage = 1; stage <= 6; ++stage) w.stageSelect.enter.Raise(stage);
    EXPECT_EQ(w.Events().size(), 5u);
}

TEST_F(AnalyticsManagerTest, ACapOfTheWrongTypeIsLoggedAndKeepsTheCurrentCap) {
    w.WriteRemote(R"({"SendEventLimit": "many"})");
    AnalyticsManager& analytics = w.CreateStarted();
    // With nothing stored the current cap is the default 200, and the unusable value does not
    // replace it with 0.
    EXPECT_EQ(analytics.SendEventLimit(), 200);
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "remote-config.json: \"SendEventLimit\" expects"));
}

TEST_F(AnalyticsManagerTest, CachedAndDefaultSettingsChangeNothing) {
    struct Case {
        bool withCopy;
        const char* line;
    };
    for (const Case& c : {Case{true, "No settings loaded this session; using cached values from a previous session."},
                          Case{false, "No settings loaded this session; using default values."}}) {
        SCOPED_TRACE(c.line);
        auto launched = Launch("case" + std::to_string(caseNumber++));
        ServicesWorld& w = *launched;
        // With no remote file, this copy is what the first case falls back on; the second has
        // neither. The copy's cap of 1 and its news must not be applied, so the stored 9 and the
        // empty news stay.
        if (c.withCopy) services_test::Write(w.folder / "cache.json", R"({"SendEventLimit": 1, "NewsInConfig": "old"})");
        w.store.SetInt("SendEventLimit", 9);
        int raised = 0;
        AnalyticsManager& analytics = w.Create();
        // Added before the first frame, so a raise during the chain could not be missed and a
        // count of 0 means that none happened.
        analytics.OnGetRemoteConfig.Add([&](const RemoteSettings&) { ++raised; });
        w.runtime.StepFrames(10);
        EXPECT_TRUE(capture.Has(log::Level::Info, c.line));
        EXPECT_EQ(analytics.SendEventLimit(), 9);
        EXPECT_EQ(analytics.NewsInConfig(), "");
        EXPECT_EQ(analytics.DemoNews(), "");
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(analytics.EventsRegistered());
    }
}

TEST_F(AnalyticsManagerTest, OnGetRemoteConfigIsRaisedAfterFreshSettingsAreAppliedWithThem) {
    w.WriteRemote(R"({"NewsInConfig": "news", "InterstitialRequestTimeThreshold": 6})");
    AnalyticsManager& analytics = w.Create();
    std::string newsWhenRaised;
    int threshold = 0;
    analytics.OnGetRemoteConfig.Add([&](const RemoteSettings& settings) {
        // Read inside the handler, so it records the order: the news has to be applied by the time
        // the event is raised.
        newsWhenRaised = AnalyticsManager::Instance()->NewsInConfig();
        threshold = settings.GetInt("InterstitialRequestTimeThreshold", 4);
    });
    w.runtime.StepFrames(10);
    EXPECT_EQ(newsWhenRaised, "news");
    EXPECT_EQ(threshold, 6);
}

TEST_F(AnalyticsManagerTest, ACapOfNLetsNEventsThroughBothKindsTogether) {
    // A cap of 0 means no events at all, not an unlimited number.
    for (int cap : {0, 1, 3}) {
        SCOPED_TRACE(cap);
        auto launched = Launch("case" + std::to_string(caseNumber++));
        ServicesWorld& w = *launched;
        w.WriteRemote(R"({"SendEventLimit": )" + std::to_string(cap) + "}");
        AnalyticsManager& analytics = w.CreateStarted();
        for (int i = 0; i < 3; ++i) {
            w.stageSelect.enter.Raise(i + 1);
            // Entries and completions share one count. Six events are raised in turn, so a cap of
            // 3 lets through enter 1, complete 1 and enter 2.
            w.stageSelect.complete.Raise(i + 1, 12.5f, 2);
        }
        EXPECT_EQ(w.Events().size(), static_cast<std::size_t>(cap));
        EXPECT_EQ(analytics.SentEventCount(), cap);
    }
}

TEST_F(AnalyticsManagerTest, TheDefaultCapLets200EventsThrough) {
    w.CreateStarted();
    // Two more than the cap, so the count has to stop at 200 rather than merely reach it.
    for (int i = 0; i < 202; ++i) w.stageSelect.enter.Raise(1);
    EXPECT_EQ(w.Events().size(), 200u);
}

TEST_F(AnalyticsManagerTest, EventsCarryTheirParametersAndTheirLogLines) {
    w.CreateStarted();
    w.stageSelect.enter.Raise(4);
    w.stageSelect.complete.Raise(4, 12.5f, 3);
    auto events = w.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "enterStage");
    EXPECT_EQ(events[0]["parameters"], nlohmann::json::parse(R"({"stage": 4})"));
    EXPECT_EQ(events[1]["name"], "completeStage");
    // Searches the raw text because comparing parsed JSON objects ignores the order of their keys;
    // this pins the order and the number format as written. 12.5 is exact in a float, so it prints
    // without stray digits.
    EXPECT_NE(services_test::Read(w.folder / "events.jsonl").find(R"("parameters":{"stage":4,"completionTime":12.5,"starCount":3})"),
              std::string::npos);
    EXPECT_EQ(events[1]["player"], w.services->Core().PlayerId());
    EXPECT_TRUE(capture.Has(log::Level::Info, "(Analytics)SendEnterStageEvent : 4"));
    EXPECT_TRUE(capture.Has(log::Level::Info, "(Analytics)SendCompleteStageEvent : 4"));
    // The player's id belongs in the recorded event but must not appear in any log line.
    for (const auto& line : capture.Lines()) {
        EXPECT_EQ(line.text.find(w.services->Core().PlayerId()), std::string::npos) << line.text;
    }
}

TEST_F(AnalyticsManagerTest, TheHandlersCalledDirectlySendOnceEventsAreRegistered) {
    AnalyticsManager& analytics = w.Create();
    // Called before registration, this event is dropped rather than kept for later, so the first
    // one recorded is for stage 2.
    analytics.SendEnterStageEvent(1);
    w.runtime.StepFrames(10);
    analytics.SendEnterStageEvent(2);
    analytics.SendCompleteStageCallback(2, 3.0f, 1);
    auto events = w.Events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["parameters"]["stage"], 2);
}

TEST_F(AnalyticsManagerTest, WithoutConsentNoEventIsRegisteredOrRecorded) {
    // A question not yet asked counts like a refusal.
    for (ConsentState consent : {ConsentState::Denied, ConsentState::NotAsked}) {
        auto launched = Launch("case" + std::to_string(caseNumber++));
        ServicesWorld& w = *launched;
        w.parts.settings.consent = consent;
        AnalyticsManager& analytics = w.CreateStarted();
        w.stageSelect.enter.Raise(1);
        // Calls the handler directly, past the unbound stage event, to show that the handler
        // itself also refuses to send.
        analytics.SendCompleteStageCallback(1, 2.0f, 3);
        EXPECT_FALSE(analytics.EventsRegistered());
        EXPECT_TRUE(w.stageSelect.enter.Empty());
        EXPECT_TRUE(w.Events().empty());
        EXPECT_TRUE(capture.HasContaining(log::Level::Info, "no analytics events in this launch"));
    }
}

TEST_F(AnalyticsManagerTest, AStageEnteredWhileTheChainRunsIsNotReported) {
    w.parts.settings.latencySeconds = 0.1;
    w.Create();
    // Three frames leave the chain still waiting on the slowed services, so nothing is bound to
    // the stage event yet and the entry for stage 1 is lost. The 60 frames after it let the chain
    // finish.
    w.runtime.StepFrames(3);
    w.stageSelect.enter.Raise(1);
    w.runtime.StepFrames(60);
    ASSERT_TRUE(w.manager->EventsRegistered());
    w.stageSelect.enter.Raise(2);
    auto events = w.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["parameters"]["stage"], 2);
}

TEST_F(AnalyticsManagerTest, AFailedStartOrSignInWarnsSkipsTheSettingsAndStillStartsAnalytics) {
    // Exactly one of the two steps fails in each case, and both must end the same way.
    for (bool failStart : {true, false}) {
        SCOPED_TRACE(failStart);
        auto launched = Launch("case" + std::to_string(caseNumber++));
        ServicesWorld& w = *launched;
        w.parts.settings.failCoreStart = failStart;
        w.parts.settings.failSignIn = !failStart;
        w.WriteRemote(R"({"SendEventLimit": 1, "NewsInConfig": "news"})");
        w.store.SetInt("SendEventLimit", 2);
        AnalyticsManager& analytics = w.CreateStarted();
        EXPECT_TRUE(capture.HasContaining(log::Level::Warn,
                                          "Remote configuration service failed to start because of a network error"));
        // This text is part of both the fresh and the cached or default log lines, so its absence
        // shows that no settings were handled at all.
        EXPECT_FALSE(capture.HasContaining(log::Level::Info, "settings loaded this session"));
        EXPECT_EQ(analytics.NewsInConfig(), "");
        ASSERT_TRUE(analytics.EventsRegistered());
        // The remote cap of 1 was never fetched, so the stored cap of 2 lets two of the three
        // entries through.
        for (int i = 0; i < 3; ++i) w.stageSelect.enter.Raise(1);
        EXPECT_EQ(w.Events().size(), 2u);  // under the stored cap
    }
}

TEST_F(AnalyticsManagerTest, AFailedConsentCheckIsLoggedAndNoEventsAreSent) {
    w.parts.settings.failConsentCheck = true;
    AnalyticsManager& analytics = w.CreateStarted();
    // The failure is caught and logged as information; it counts as having no consent, so the
    // stage events stay unbound.
    EXPECT_TRUE(capture.HasContaining(log::Level::Info, "ConsentCheckException"));
    EXPECT_FALSE(analytics.EventsRegistered());
    w.stageSelect.enter.Raise(1);
    EXPECT_TRUE(w.Events().empty());
}

TEST_F(AnalyticsManagerTest, OfflineTheChainEndsWithAnUnobservedFaultAndTheCachedSettingsAreNotFetched) {
    w.parts.settings.offline = true;
    AnalyticsManager& analytics = w.CreateStarted();
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "Remote configuration service failed to start"));
    // Unlike a failed start or sign-in alone, being offline ends the chain with a fault that
    // nothing catches, so registration is never reached.
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "unobserved task fault"));
    EXPECT_FALSE(analytics.EventsRegistered());
}

TEST_F(AnalyticsManagerTest, WithoutAStageSelectScreenTheRegistrationWarns) {
    // Without a stage-select screen there are no stage events to bind; the chain still runs to the
    // registration, which warns instead of failing.
    w.Create(false);
    w.runtime.StepFrames(10);
    EXPECT_TRUE(capture.Has(log::Level::Warn, "Register analytics event failed."));
    EXPECT_FALSE(w.manager->EventsRegistered());
}

TEST_F(AnalyticsManagerTest, AnEditedRemoteFileChangesTheNewsAndTheCapAtTheNextLaunch) {
    w.WriteRemote(R"({"SendEventLimit": 3, "NewsInConfig": "first"})");
    w.CreateStarted();
    // A copy, because the next line destroys the world and leaves w referring to nothing. From
    // here on the test works only with this path and its own worlds.
    const std::filesystem::path folder = w.folder;
    launch.reset();  // the game ends; the store saves on the way out
    services_test::Write(folder / "remote-config.json", R"({"SendEventLimit": 5, "NewsInConfig": "edited"})");
    {
        // Scoped so that this launch ends, and its store saves the cap of 5, before the third
        // launch opens the same folder.
        ServicesWorld next(folder);
        EXPECT_EQ(next.Create().SendEventLimit(), 3);  // the cap kept from the last launch
        next.runtime.StepFrames(10);
        EXPECT_EQ(next.manager->NewsInConfig(), "edited");
        EXPECT_EQ(next.manager->SendEventLimit(), 5);
    }
    // Without the remote file the third launch has only the copy kept by the second, so its news
    // is not applied.
    std::filesystem::remove(folder / "remote-config.json");
    ServicesWorld offline(folder);
    AnalyticsManager& analytics = offline.CreateStarted();
    EXPECT_EQ(analytics.SendEventLimit(), 5);  // stored; the kept copy changes nothing
    EXPECT_EQ(analytics.NewsInConfig(), "");
    EXPECT_TRUE(capture.Has(log::Level::Info, "No settings loaded this session; using cached values from a previous session."));
}

TEST_F(AnalyticsManagerTest, ItsDestroyStepUnbindsItsSettingsHandler) {
    w.CreateStarted();
    RemoteConfig& config = w.services->Services().remoteConfig;
    EXPECT_EQ(config.FetchCompleted().Count(), 1u);
    w.runtime.GetScene().Destroy(w.manager->GetNode());
    // The world's pointer would otherwise still name the destroyed manager.
    w.manager = nullptr;
    // The handler count and the instance are checked after a frame, by which time the destroy step
    // has run.
    w.runtime.StepFrame();
    EXPECT_EQ(config.FetchCompleted().Count(), 0u);
    EXPECT_EQ(AnalyticsManager::Instance(), nullptr);
}

TEST_F(AnalyticsManagerTest, DestroyedWhileItsChainWaitsItsChainEndsQuietly) {
    w.parts.settings.latencySeconds = 0.1;
    w.Create();
    // Two frames are enough to start the chain but not to finish it at this latency, so the
    // manager is destroyed while its chain waits.
    w.runtime.StepFrames(2);
    w.runtime.GetScene().Destroy(w.manager->GetNode());
    w.manager = nullptr;
    // Gives the services time to answer. The chain has to stop without a fault and without
    // starting analytics for a manager that is gone.
    w.runtime.StepFrames(60);
    EXPECT_FALSE(capture.HasContaining(log::Level::Error, "unobserved"));
    EXPECT_FALSE(capture.HasContaining(log::Level::Info, "Analytics started."));
}

TEST_F(AnalyticsManagerTest, ResetAndDestroyServiceDoNothing) {
    AnalyticsManager& analytics = w.CreateStarted();
    analytics.ResetService();
    analytics.DestroyService();
    EXPECT_EQ(AnalyticsManager::Instance(), &analytics);
    EXPECT_TRUE(analytics.EventsRegistered());
}

}  // namespace
}  // namespace kl
