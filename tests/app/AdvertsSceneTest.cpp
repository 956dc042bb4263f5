// The shipped scene's advertising adapters hear its real screens: the banner comes with the
// stage-select screen and goes with the title or the ending video, the interstitial comes
// at every third result-screen button, and with consent the stage-select screen's stage
// events become analytics events.
#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "game/boot/Boot.h"
#include "game/screens/MainGameUI.h"
#include "game/screens/ResultUI.h"
#include "game/screens/StageSelectUI.h"
#include "game/screens/TitleUI.h"
#include "game/services/AdController.h"
#include "game/services/PlaceholderAdverts.h"
#include "sdk/services/LocalAdvertisingService.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kl {
namespace {

// Zero latencies keep the tests from waiting on simulated delays. Consent starts as granted
// because the analytics test needs its events recorded, and the default is notAsked.
LocalServicesSettings QuickServices() {
    LocalServicesSettings settings;
    settings.latencySeconds = 0;
    settings.adLoadLatencySeconds = 0;
    settings.consent = ConsentState::Granted;
    return settings;
}

class AdvertsSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp keeps the test body from running, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(boot.LoadScene());
        // Services answer on later frames, so some frames pass before a test raises its first
        // event.
        runtime.StepFrames(10);
        adverts = scene.FindFirst<PlaceholderAdverts>();
        stageSelect = scene.FindFirst<StageSelectUI>();
        title = scene.FindFirst<TitleUI>();
        result = scene.FindFirst<ResultUI>();
        mainGame = scene.FindFirst<MainGameUI>();
        ASSERT_NE(adverts, nullptr);
        ASSERT_NE(stageSelect, nullptr);
        ASSERT_NE(title, nullptr);
        ASSERT_NE(result, nullptr);
        ASSERT_NE(mainGame, nullptr);
    }
    // Lets the advertising service answer, then a frame hand its calls over and draw.
    void Settle() {
        // The wait comes first so that the answers are ready for the frame that follows; the other
        // way round, that frame could run before they arrive.
        boot.Hosted().Ads()->WaitUntilIdle();
        runtime.StepFrame();
    }

    // Members are built in order: the capture precedes Boot so that it also hears what start-up
    // logs, and the references below need boot to exist already.
    log::Capture capture;
    Boot boot{{Display::Headless, 540, 960}, QuickServices()};
    Runtime& runtime = boot.GetRuntime();
    Scene& scene = runtime.GetScene();
    StageSelectUI* stageSelect = nullptr;
    TitleUI* title = nullptr;
    ResultUI* result = nullptr;
    MainGameUI* mainGame = nullptr;
    PlaceholderAdverts* adverts = nullptr;
};

TEST_F(AdvertsSceneTest, TheBannerComesWithTheStageSelectScreenAndGoesWithTheTitleOrTheEndingVideo) {
    // Two events can take the banner away. Each pass opens the stage-select screen afresh, so the
    // second pass also proves that the banner returns after being hidden.
    for (Event<>* clear : {&title->OnOpen, &mainGame->OnLastStageVideoStartCallback}) {
        stageSelect->OnOpen.Raise();
        Settle();
        EXPECT_TRUE(adverts->BannerShown());
        clear->Raise();
        // Hiding waits for no advert to load, so a plain frame is enough here.
        runtime.StepFrame();
        EXPECT_FALSE(adverts->BannerShown());
    }
    // The capture began before Boot, so an error logged during start-up fails this test too.
    for (const auto& line : capture.Lines()) EXPECT_NE(line.level, log::Level::Error) << line.text;
    EXPECT_FALSE(capture.HasContaining(log::Level::Warn, "its handler is not bound"));
}

TEST_F(AdvertsSceneTest, TheInterstitialComesAtTheThirdResultScreenButton) {
    // The three presses come from three different buttons, so the test holds only if they share
    // one count: next stage is 1, restart is 2 and return to stage select is 3.
    result->OnClickNextStageCallback.Raise();
    Settle();
    stageSelect->EnterStageCallback.Raise(2);
    result->OnClickRestartCallback.Raise();
    stageSelect->EnterStageCallback.Raise(2);
    runtime.StepFrame();
    // Checked after press 2, so an interstitial that comes too early fails here instead of passing
    // as the third press's.
    EXPECT_FALSE(adverts->InterstitialShown());
    result->OnClickReturnStageSelectUI.Raise();
    runtime.StepFrame();
    EXPECT_TRUE(adverts->InterstitialShown());
}

TEST_F(AdvertsSceneTest, WithConsentTheStageSelectScreensStageEventsAreRecorded) {
    stageSelect->EnterStageCallback.Raise(3);
    stageSelect->CompleteStageSuccessCallback.Raise(3, 20.5f, 2);
    runtime.StepFrame();
    // The file is read while the game is still running, so the events must have reached it within
    // the one frame above, not at shutdown.
    std::ifstream file(DataDirectory() / "analytics-events.jsonl");
    std::stringstream text;
    text << file.rdbuf();
    // The quotes are part of the search, so a longer event name that merely begins the same does
    // not match. A missing file gives an empty text and fails here.
    EXPECT_NE(text.str().find("\"enterStage\""), std::string::npos) << text.str();
    EXPECT_NE(text.str().find("\"completeStage\""), std::string::npos) << text.str();
    EXPECT_FALSE(capture.HasContaining(log::Level::Warn, "Register analytics event failed."));
}

}  // namespace
}  // namespace kl
