#pragma once
// The advertising service of this desktop build: placeholder adverts that the game draws
// itself (AdViews.h). Loads take the settings' latency in real time, a share of them fails
// (the settings' failure rate), and the start's completion and the load failures are called
// on the service's own thread, as a real advertising SDK's are. An advert may outlive the
// service (at the game's exit the services go before the scene); it then loads nothing.
#include "sdk/services/AdvertisingService.h"
#include "sdk/services/InterstitialScreen.h"
#include "sdk/services/LocalServicesSettings.h"

#include <memory>
#include <thread>
#include <vector>

namespace kl {

class LocalAdvertisingService final : public AdvertisingService, public AdViewSource {
public:
    explicit LocalAdvertisingService(const LocalServicesSettings& settings = {}, unsigned seed = 1);
    ~LocalAdvertisingService() override;

    void Start(std::function<void(const AdStartStatus&)> onComplete) override;
    AdSize AnchoredAdaptiveBannerSize(int width) const override;
    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

    // Main thread: what a painter draws, and the interstitial's countdown and close button.
    std::vector<BannerViewState> ShownBanners() const override;
    const InterstitialViewState& InterstitialView() const override;
    bool CloseInterstitial() override;
    InterstitialScreen& Interstitial();
    void Tick(double unscaledDeltaSeconds) { Interstitial().Tick(unscaledDeltaSeconds); }

    // Test hooks.
    void SetLoadLatency(double seconds);
    void SetFailureRate(double rate);
    // Blocks until every load and start asked for so far has been answered.
    void WaitUntilIdle();

    // What the service, its worker and its adverts share.
    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace kl
