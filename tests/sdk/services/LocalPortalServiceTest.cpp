/*
 * Exercises LocalPortalService: banners change flags first and appear or vanish only at
 * UpdateBannerDisplay, and an ad break opens an interstitial that closes after its countdown.
 * Failed banners go to an error listener instead of the display.
 */
#include "sdk/services/LocalPortalService.h"

#include <gtest/gtest.h>

#include <vector>

namespace kl {
namespace {

TEST(LocalPortalServiceTest, BannersFollowTheirFlagsOnlyAtADisplayUpdate) {
    LocalPortalService portal;
    PortalBanner& banner = portal.Banner("bottom");
    banner.SetVisible(true);
    EXPECT_TRUE(portal.ShownBanners().empty());
    portal.UpdateBannerDisplay();
    ASSERT_EQ(portal.ShownBanners().size(), 1u);
    EXPECT_EQ(portal.ShownBanners()[0].unitId, "bottom");
    banner.SetVisible(false);
    // The flag is already off, but the display keeps its last state until the next update.
    EXPECT_EQ(portal.ShownBanners().size(), 1u);
    portal.UpdateBannerDisplay();
    EXPECT_TRUE(portal.ShownBanners().empty());
    // Asking again for the same id gives the same object, so the flags set through one reference
    // are seen through the other.
    EXPECT_EQ(&portal.Banner("bottom"), &banner);
}

TEST(LocalPortalServiceTest, ARefreshRenewsAVisibleBannerAtTheNextUpdate) {
    LocalPortalService portal;
    PortalBanner& banner = portal.Banner("bottom");
    banner.SetVisible(true);
    portal.UpdateBannerDisplay();
    // A second update with nothing changed must not renew the banner, so the count stays at 1
    // until MarkForRefresh.
    portal.UpdateBannerDisplay();
    EXPECT_EQ(portal.ShownBanners()[0].renewals, 1);
    banner.MarkForRefresh();
    portal.UpdateBannerDisplay();
    EXPECT_EQ(portal.ShownBanners()[0].renewals, 2);
}

TEST(LocalPortalServiceTest, AFailedBannerIsReportedToTheListenerAndNotShown) {
    LocalServicesSettings settings;
    settings.adFailureRate = 1.0;
    LocalPortalService portal(settings);
    std::vector<std::string> errors;
    portal.SetBannerErrorListener([&](const std::string& id, const std::string& error) {
        errors.push_back(id + ": " + error);
    });
    portal.Banner("bottom").SetVisible(true);
    portal.UpdateBannerDisplay();
    EXPECT_TRUE(portal.ShownBanners().empty());
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this tests for the prefix "bottom: "
    // and leaves the error's wording free.
    EXPECT_EQ(errors[0].rfind("bottom: ", 0), 0u);
}

TEST(LocalPortalServiceTest, AnAdBreakShowsTheInterstitialWithItsCountdown) {
    LocalServicesSettings settings;
    settings.interstitialCountdownSeconds = 2.0;
    LocalPortalService portal(settings);
    portal.BeginAdBreak(AdBreakKind::MidGame);
    EXPECT_EQ(portal.AdBreaks(), 1);
    ASSERT_TRUE(portal.Interstitial().Showing());
    // No time has passed of the 2 seconds, so closing is refused; Tick(2.0) uses them up.
    EXPECT_FALSE(portal.Interstitial().Close());
    portal.Tick(2.0);
    EXPECT_TRUE(portal.Interstitial().Close());
}

}  // namespace
}  // namespace kl
