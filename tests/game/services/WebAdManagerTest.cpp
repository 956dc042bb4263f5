/*
 * Drives the web ad manager through raised screen events and reads the effect from the local
 * portal: shown banners, their renewals and the number of ad breaks. A test first calls Create,
 * which starts the services, adds the manager, connects the events and steps one frame. Portal
 * depends on started services, so nothing may ask for it earlier.
 */
#include "game/services/WebAdManager.h"

#include "sdk/services/LocalPortalService.h"
#include "tests/game/services/ScreenEventsStandIn.h"
#include "tests/game/services/ServicesFixture.h"

namespace kl {
namespace {

class WebAdManagerTest : public ServicesFixture {
protected:
    // Has to be set before the services start, because StartServices moves the parts, settings
    // included, into them.
    WebAdManagerTest() { w.parts.settings.advertisingAdapter = AdvertisingAdapter::Web; }
    // This body runs before the members are destroyed, so the manager goes while the events it was
    // given and the services still exist.
    ~WebAdManagerTest() override {
        if (web) w.runtime.GetScene().Destroy(web->GetNode());
    }

    // The frame stepped at the end lets the manager do its first-frame work, so a caller finds the
    // banner already hidden.
    WebAdManager& Create() {
        w.Create();
        web = &w.runtime.GetScene().CreateNode("WebAds").Add<WebAdManager>();
        web->SetScreenEvents(screens.Events());
        w.runtime.StepFrame();
        return *web;
    }
    LocalPortalService& Portal() { return *w.services->Portal(); }
    std::size_t Banners() { return Portal().ShownBanners().size(); }

    std::unique_ptr<ServicesWorld> launch = Launch("web");
    ServicesWorld& w = *launch;
    ScreenEventsStandIn screens;
    WebAdManager* web = nullptr;
};

TEST_F(WebAdManagerTest, TheFirstFrameHidesTheBannerAndTheStageSelectScreenShowsIt) {
    w.StartServices();
    // The banner is put up before the manager exists; otherwise a count of 0 after Create would
    // prove nothing.
    Portal().Banner(WebAdManager::kBottomBannerId).SetVisible(true);
    Portal().UpdateBannerDisplay();
    ASSERT_EQ(Banners(), 1u);
    Create();
    EXPECT_EQ(Banners(), 0u);
    screens.stageSelectOpened.Raise();
    EXPECT_EQ(Banners(), 1u);
    screens.titleOpened.Raise();
    EXPECT_EQ(Banners(), 0u);
    screens.stageSelectOpened.Raise();
    screens.lastStageVideoStarted.Raise();
    EXPECT_EQ(Banners(), 0u);
}

TEST_F(WebAdManagerTest, EachStageEntryRenewsTheShownBanner) {
    Create();
    screens.stageSelectOpened.Raise();
    int before = Portal().ShownBanners().at(0).renewals;
    screens.stageEntered.Raise(2);
    EXPECT_EQ(Portal().ShownBanners().at(0).renewals, before + 1);
}

TEST_F(WebAdManagerTest, EveryThirdRequestBeginsAnAdBreakAndRestartsTheCount) {
    WebAdManager& manager = Create();
    Event<>* buttons[] = {&screens.nextStageClicked, &screens.restartClicked, &screens.returnToStageSelectClicked};
    // Requests 1 and 2 only count. Request 3 (i = 2) begins break 1 and sets the count to 0,
    // requests 4 and 5 count again, and request 6 begins break 2. The three buttons share one
    // count, since each is pressed only twice.
    const int breaksAfter[] = {0, 0, 1, 1, 1, 2};
    for (int i = 0; i < 6; ++i) {
        buttons[i % 3]->Raise();
        EXPECT_EQ(Portal().AdBreaks(), breaksAfter[i]) << i;
        // The count is already 0 while the ad is showing, not only once it has been closed. The ad
        // is then closed so that the next request meets none on screen.
        if (Portal().Interstitial().Showing()) {
            EXPECT_EQ(manager.InterstitialRequestTimes(), 0);
            Portal().Tick(10.0);
            Portal().Interstitial().Close();
        }
    }
}

TEST_F(WebAdManagerTest, ABannerErrorIsLoggedWithItsIdAndText) {
    WebAdManager& manager = Create();
    manager.BannerError("b", "t");
    EXPECT_TRUE(capture.Has(log::Level::Info, "Banner error for id b: t"));
}

TEST_F(WebAdManagerTest, ThePortalsBannerErrorsReachTheLog) {
    Create();
    // With a failure rate of 1 the banner does not appear, and the error travels from the portal
    // through the manager to the log. The portal words the error itself, so only the part before
    // it is compared.
    Portal().SetFailureRate(1.0);
    screens.stageSelectOpened.Raise();
    EXPECT_EQ(Banners(), 0u);
    EXPECT_TRUE(capture.HasContaining(log::Level::Info,
                                      std::string("Banner error for id ") + WebAdManager::kBottomBannerId + ": "));
}

}  // namespace
}  // namespace kl
