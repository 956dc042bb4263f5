#pragma once
// The web portal's advertising on this desktop: banners are placeholder views the game
// draws (AdViews.h), a share of them fails at a display update (the settings' failure rate,
// reported to the banner-error listener), and an ad break shows the same interstitial as the
// mobile service, with its countdown and close button.
#include "sdk/services/AdViews.h"
#include "sdk/services/InterstitialScreen.h"
#include "sdk/services/LocalServicesSettings.h"
#include "sdk/services/PortalService.h"

#include <map>
#include <memory>
#include <random>
#include <vector>

namespace kl {

class LocalPortalService final : public PortalService, public AdViewSource {
public:
    explicit LocalPortalService(const LocalServicesSettings& settings = {}, unsigned seed = 1);
    ~LocalPortalService() override;

    PortalBanner& Banner(const std::string& id) override;
    void UpdateBannerDisplay() override;
    void BeginAdBreak(AdBreakKind kind) override;
    void SetBannerErrorListener(PortalBannerError listener) override { listener_ = std::move(listener); }

    std::vector<BannerViewState> ShownBanners() const override;
    const InterstitialViewState& InterstitialView() const override;
    bool CloseInterstitial() override;
    InterstitialScreen& Interstitial() { return screen_; }
    void Tick(double unscaledDeltaSeconds) { screen_.Tick(unscaledDeltaSeconds); }
    int AdBreaks() const { return adBreaks_; }

    // Test hook.
    void SetFailureRate(double rate) { failureRate_ = rate; }

private:
    class LocalBanner;

    double failureRate_;
    std::mt19937 random_;
    std::map<std::string, std::unique_ptr<LocalBanner>> banners_;
    PortalBannerError listener_;
    InterstitialScreen screen_;
    int adBreaks_ = 0;
};

}  // namespace kl
