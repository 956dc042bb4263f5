/*
 * Drives an AdController against the local advertising service: the tests raise the game's screen
 * events and check which adverts the service shows. A raised event makes the controller act at
 * once, but the service's answers reach it only when a frame is stepped, so a test usually raises,
 * settles and then looks. The banner follows the stage-select, title and ending-video events. The
 * interstitial follows a counter that result-screen buttons and stage entries both raise and that
 * showing it sets back to 0. Tests about the gap between an answer and its delivery call
 * WaitUntilIdle without stepping a frame.
 */
#include "game/services/AdController.h"

#include "sdk/services/LocalAdvertisingService.h"
#include "tests/game/services/ScreenEventsStandIn.h"
#include "tests/game/services/ServicesFixture.h"

#include <atomic>
#include <thread>

namespace kl {
namespace {

class AdControllerTest : public ServicesFixture {
protected:
    // Analytics first, as the scene's content orders them, then the adapter through its
    // first frame.
    AdController& Create() {
        w.Create();
        ads = &w.runtime.GetScene().CreateNode("Ads").Add<AdController>();
        ads->SetScreenEvents(screens.Events());
        w.runtime.StepFrames(10);
        return *ads;
    }
    // The body runs before the members are destroyed, so the controller goes while the screen
    // events it was given and the world it lives in still exist. The pointer stays null in tests
    // that make their own controller.
    ~AdControllerTest() override {
        if (ads) w.runtime.GetScene().Destroy(ads->GetNode());
    }

    LocalAdvertisingService& Service() { return *w.services->Ads(); }
    // Lets the service answer, then a frame hand its calls over.
    void Settle() {
        Service().WaitUntilIdle();
        w.runtime.StepFrame();
    }
    std::size_t Banners() { return Service().ShownBanners().size(); }
    bool InterstitialUp() { return Service().Interstitial().Showing(); }
    void CloseInterstitial() {
        // Ten seconds outlast the countdown of 3 s; while that still runs, Close returns false and
        // the advert stays up.
        Service().Tick(10.0);
        Service().Interstitial().Close();
    }

    // Must stay above w: members are initialised in declaration order and w refers to the world
    // that launch owns.
    std::unique_ptr<ServicesWorld> launch = Launch("ads");
    ServicesWorld& w = *launch;
    ScreenEventsStandIn screens;
    AdController* ads = nullptr;
};

TEST_F(AdControllerTest, TheSdkStartIsLoggedWhenHandedOverToTheFrameLoop) {
    Create();
    Settle();
    EXPECT_TRUE(capture.HasContaining(log::Level::Info, "The advertising SDK has finished starting: "));
}

TEST_F(AdControllerTest, TheStageSelectScreenOpeningTwiceLeavesOneBanner) {
    AdController& controller = Create();
    screens.stageSelectOpened.Raise();
    // The second opening finds the banner of the first still held, before the service has
    // answered, and must not ask for another.
    screens.stageSelectOpened.Raise();
    Settle();
    EXPECT_TRUE(controller.HasBanner());
    ASSERT_EQ(Banners(), 1u);
    EXPECT_EQ(Service().ShownBanners()[0].unitId, AdController::kBannerUnitId);
    EXPECT_EQ(Service().ShownBanners()[0].size.width, 540);
    EXPECT_EQ(Service().ShownBanners()[0].position, AdPosition::Bottom);
}

TEST_F(AdControllerTest, TheTitleOpeningRemovesTheBannerAndWithoutOneDoesNothing) {
    AdController& controller = Create();
    screens.titleOpened.Raise();
    // Both the early title opening and the later one are checked without a frame in between, since
    // removal does not wait for the service.
    EXPECT_FALSE(controller.HasBanner());
    screens.stageSelectOpened.Raise();
    Settle();
    screens.titleOpened.Raise();
    EXPECT_FALSE(controller.HasBanner());
    EXPECT_EQ(Banners(), 0u);
}

TEST_F(AdControllerTest, TheEndingVideoRemovesTheBannerUntilTheStageSelectScreenOpensAgain) {
    AdController& controller = Create();
    screens.stageSelectOpened.Raise();
    Settle();
    screens.lastStageVideoStarted.Raise();
    EXPECT_EQ(Banners(), 0u);
    // This button loads an interstitial but must not bring the banner back; only the stage-select
    // opening does that.
    screens.nextStageClicked.Raise();  // the result screen that follows
    Settle();
    EXPECT_EQ(Banners(), 0u);
    screens.stageSelectOpened.Raise();
    Settle();
    EXPECT_TRUE(controller.HasBanner());
    EXPECT_EQ(Banners(), 1u);
}

TEST_F(AdControllerTest, AFailedBannerIsDroppedOnceHandedOverAndComesBackAtTheNextOpening) {
    AdController& controller = Create();
    Service().SetFailureRate(1.0);
    screens.stageSelectOpened.Raise();
    Service().WaitUntilIdle();
    EXPECT_TRUE(controller.HasBanner());  // the failure waits for the frame loop
    w.runtime.StepFrame();
    EXPECT_FALSE(controller.HasBanner());
    Service().SetFailureRate(0.0);
    screens.stageSelectOpened.Raise();
    Settle();
    EXPECT_EQ(Banners(), 1u);
}

TEST_F(AdControllerTest, ALateFailureOfAReplacedBannerLeavesTheNewOne) {
    AdController& controller = Create();
    Service().SetFailureRate(1.0);
    screens.stageSelectOpened.Raise();
    Service().WaitUntilIdle();  // its failure is waiting for the frame loop
    screens.titleOpened.Raise();
    Service().SetFailureRate(0.0);
    screens.stageSelectOpened.Raise();
    // Delivers the old banner's failure together with the new banner's load. The controller has to
    // tell which banner failed, or the stale failure would drop the new one.
    Settle();
    EXPECT_TRUE(controller.HasBanner());
    EXPECT_EQ(Banners(), 1u);
}

// From launch, always the next-stage button, every load in time: the counter and the
// interstitial step by step.
TEST_F(AdControllerTest, TheInterstitialComesAtEveryThirdResultScreenButton) {
    AdController& controller = Create();
    // One row per event: the counter, whether an interstitial is held, and whether it came up in
    // that very event. A stage entry counts but neither creates nor shows one, so row five stops
    // at 5 and the button of row six shows it and resets to 0. Buttons are every second row, which
    // makes the sixth row the third button.
    struct Step {
        bool button;  // else a stage entry
        int counterAfter;
        bool exists;
        bool shownNow;
    };
    const Step steps[] = {
        {false, 1, false, false}, {true, 2, true, false},  {false, 3, true, false}, {true, 4, true, false},
        {false, 5, true, false},  {true, 0, true, true},   {false, 1, true, false}, {true, 2, true, false},
        {false, 3, true, false},  {true, 4, true, false},  {false, 5, true, false}, {true, 0, true, true},
    };
    int stage = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(&step - steps);
        if (step.button) {
            screens.nextStageClicked.Raise();
        } else {
            screens.stageEntered.Raise(stage++);
        }
        EXPECT_EQ(controller.InterstitialRequestTimes(), step.counterAfter);
        EXPECT_EQ(controller.HasInterstitial(), step.exists);
        EXPECT_EQ(InterstitialUp(), step.shownNow);
        // Closed before the next row, so that row's shownNow tells of its own event and not of an
        // advert left up. HasInterstitial stays true after the close, as rows seven to twelve
        // expect.
        if (InterstitialUp()) CloseInterstitial();
        Settle();
    }
}

TEST_F(AdControllerTest, ALoadedInterstitialWaitsUntilTheCounterPassesTheThreshold) {
    AdController& controller = Create();
    screens.restartClicked.Raise();  // 1: created, loading
    Settle();
    for (int n = 2; n <= 4; ++n) {
        screens.restartClicked.Raise();
        EXPECT_FALSE(InterstitialUp()) << n;
    }
    // The threshold is 4 and has to be exceeded: the fourth press leaves the counter at 4 and
    // shows nothing, the fifth makes it 5 and shows.
    screens.restartClicked.Raise();  // 5
    EXPECT_TRUE(InterstitialUp());
    EXPECT_TRUE(controller.InterstitialShown());
    EXPECT_EQ(controller.InterstitialRequestTimes(), 0);
}

TEST_F(AdControllerTest, NotYetLoadedItIsNeitherShownNorReloadedAndShowsAtTheFirstButtonAfter) {
    AdController& controller = Create();
    Service().SetLoadLatency(0.3);  // real time: the six presses below come well before
    for (int n = 1; n <= 6; ++n) screens.returnToStageSelectClicked.Raise();
    EXPECT_FALSE(InterstitialUp());
    EXPECT_EQ(controller.InterstitialRequestTimes(), 6);
    Service().WaitUntilIdle();  // the one load of the first press answers
    // The counter stood at 6, past the threshold, and was kept because nothing could be shown. The
    // load alone brings nothing up; it takes this seventh press.
    screens.returnToStageSelectClicked.Raise();
    EXPECT_TRUE(InterstitialUp());
    EXPECT_EQ(controller.InterstitialRequestTimes(), 0);
}

TEST_F(AdControllerTest, TheStageSelectButtonThenAStageEntryCountsTwo) {
    AdController& controller = Create();
    screens.returnToStageSelectClicked.Raise();
    screens.stageEntered.Raise(3);
    EXPECT_EQ(controller.InterstitialRequestTimes(), 2);
}

TEST_F(AdControllerTest, AFailedInterstitialIsDroppedAndTheNextButtonLoadsAFreshOne) {
    AdController& controller = Create();
    Service().SetFailureRate(1.0);
    screens.nextStageClicked.Raise();
    Settle();
    // The failure clears the held interstitial, which is what lets the next button ask for a new
    // one.
    EXPECT_FALSE(controller.HasInterstitial());
    EXPECT_FALSE(controller.InterstitialShown());
    Service().SetFailureRate(0.0);
    screens.nextStageClicked.Raise();
    Settle();
    EXPECT_TRUE(controller.HasInterstitial());
}

TEST_F(AdControllerTest, TheThresholdComesFromFreshRemoteSettingsOr4) {
    struct Case {
        const char* remote;
        int threshold;
    };
    // An empty settings object is still a fresh fetch, so the second case checks the fallback of 4
    // for a missing key.
    for (const Case& c : {Case{R"({"InterstitialRequestTimeThreshold": 2})", 2}, Case{"{}", 4}}) {
        SCOPED_TRACE(c.remote);
        auto launched = Launch("case" + std::to_string(caseNumber++));
        ServicesWorld& world = *launched;
        world.WriteRemote(c.remote);
        world.Create();
        AdController& controller = world.runtime.GetScene().CreateNode("Ads").Add<AdController>();
        controller.SetScreenEvents(screens.Events());
        world.runtime.StepFrames(10);
        EXPECT_EQ(controller.InterstitialRequestTimeThreshold(), c.threshold);
        // The fixture's destructor knows nothing of this controller, so it is destroyed here,
        // before its world ends and the next case binds the same screen events.
        world.runtime.GetScene().Destroy(controller.GetNode());
    }
}

TEST_F(AdControllerTest, AMissingScreenEventIsLoggedAndTheRestAreBound) {
    w.Create();
    AdScreenEvents events = screens.Events();
    // Only the copy loses its title event. The warning names that event, and the stage-select
    // event behind it still has to work.
    events.titleOpened = nullptr;
    ads = &w.runtime.GetScene().CreateNode("Ads").Add<AdController>();
    ads->SetScreenEvents(events);
    w.runtime.StepFrame();
    EXPECT_TRUE(capture.HasContaining(log::Level::Warn, "AdController: no title screen OnOpen event"));
    screens.stageSelectOpened.Raise();
    EXPECT_TRUE(ads->HasBanner());
}

TEST_F(AdControllerTest, WithoutAnalyticsTheThresholdStays4AfterALogLine) {
    // No w.Create() comes first, so there is no AnalyticsManager to take settings from; the error
    // is logged as the component is added, before any frame.
    ads = &w.runtime.GetScene().CreateNode("Ads").Add<AdController>();
    EXPECT_TRUE(capture.HasContaining(log::Level::Error, "no AnalyticsManager"));
    EXPECT_EQ(ads->InterstitialRequestTimeThreshold(), 4);
    w.StartServices();
}

TEST_F(AdControllerTest, TheGamesTimeStandsStillWhileTheInterstitialIsUp) {
    Create();
    Clock& clock = w.runtime.GetClock();
    // A scale other than 1 shows that closing restores the earlier value instead of simply setting
    // 1.
    clock.SetTimeScale(0.5f);
    screens.nextStageClicked.Raise();
    Settle();
    // With the press above, the fifth press makes the counter 5 and brings the advert up; the
    // sixth must leave it up.
    for (int i = 0; i < 5; ++i) screens.nextStageClicked.Raise();
    ASSERT_TRUE(InterstitialUp());
    w.runtime.StepFrame();
    float stood = clock.Time();
    w.runtime.StepFrames(60);  // a second of real time: the countdown of 3 s runs on
    EXPECT_EQ(clock.Time(), stood);
    EXPECT_FALSE(Service().Interstitial().Close());
    // With the 61 frames before, this makes 181 frames at 60 a second, just past the 3 s
    // countdown.
    w.runtime.StepFrames(120);
    ASSERT_TRUE(Service().Interstitial().Close());
    // The first frame after the close brings the time scale back; the clock is seen to move after
    // the second.
    w.runtime.StepFrame();
    EXPECT_EQ(clock.TimeScale(), 0.5f);
    w.runtime.StepFrame();
    EXPECT_GT(clock.Time(), stood);
}

// Failures reported from the service's thread while the frame loop runs: everything they
// change is changed on the main thread (run these under ThreadSanitizer too).
TEST_F(AdControllerTest, FailuresFromTheServicesThreadNeverRaceTheFrameLoop) {
    AdController& controller = Create();
    Service().SetFailureRate(0.5);
    for (int i = 0; i < 200; ++i) {
        screens.stageSelectOpened.Raise();
        screens.nextStageClicked.Raise();
        w.runtime.StepFrame();
        // Dropping the banner every third round makes the next opening request a new one, so late
        // answers for old banners keep arriving among those for current ones.
        if (i % 3 == 0) screens.titleOpened.Raise();
        if (InterstitialUp()) CloseInterstitial();
    }
    Settle();
    // The last round, i = 199, opens no title, so a banner remains or not depending on its load.
    // Either way the controller and the service must agree.
    EXPECT_EQ(Banners(), controller.HasBanner() ? 1u : 0u);
}

}  // namespace
}  // namespace kl
