#pragma once
// The mobile advertising adapter. A bottom banner is requested each time the stage-select
// screen opens and removed when the title opens or the last stage's ending video starts, so
// it stays up during play and on the result screen. An interstitial is loaded at a result
// screen button and shown at a later one, once a counter of stage entries and result-screen
// buttons has passed a threshold (4 unless fresh remote settings say otherwise). It only
// listens to screen events; nothing calls it. The advertising service calls back on a
// thread of its own; those calls are handed to this component's per-frame step before they
// touch it.
//
// Needs the advertising service of the hosted services (idle without it: the settings chose
// the web adapter); AnalyticsManager must be created before it.
#include "game/services/AdScreens.h"
#include "sdk/services/AdvertisingService.h"

#include <cstdint>
#include <memory>

namespace kl {

class MainThreadQueue;
class RemoteSettings;

class AdController : public AdScreens {
public:
    AdController();
    ~AdController() override;

    static constexpr const char* kBannerUnitId = "kitline-bottom-banner";
    static constexpr const char* kInterstitialUnitId = "kitline-interstitial";
    static constexpr int kBannerWidth = 540;

    bool HasBanner() const { return bannerView_ != nullptr; }
    bool HasInterstitial() const { return interstitial_ != nullptr; }
    bool InterstitialShown() const { return interstitialAdIsShowed_; }
    int InterstitialRequestTimes() const { return interstitialRequestTimes_; }
    int InterstitialRequestTimeThreshold() const { return interstitialRequestTimeThreshold_; }

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ClearBanner();
    void RequestBanner();
    void CountStageEntry(int stageIndex);
    void RequestInterstitial();
    void LoadInterstitial();
    void InitializeComplete(const AdStartStatus& initStatus);
    // `sender` is the serial number of the advert that failed.
    void OnBannerFailedToLoad(std::uint64_t sender);
    void OnInterstitialFailedToLoad(std::uint64_t sender);
    // Hands a load failure of the advert numbered `sender` to the frame loop.
    AdLoadFailed HandOver(void (AdController::*handler)(std::uint64_t), std::uint64_t sender);
    void OnGetRemoteConfig(const RemoteSettings& config);

    AdvertisingService& Ads() const;

    std::unique_ptr<BannerAd> bannerView_;
    std::unique_ptr<InterstitialAd> interstitial_;
    int interstitialRequestTimes_ = 0;
    int interstitialRequestTimeThreshold_ = 4;
    bool interstitialAdIsShowed_ = false;
    // Each advert made gets the next number, so that a failure handed over late is known
    // for one that has been replaced since (a new advert may take the old one's address).
    std::uint64_t advertsMade_ = 0;
    std::uint64_t bannerSerial_ = 0;
    std::uint64_t interstitialSerial_ = 0;
    // Shared with the service's callbacks, which may outlive this component.
    std::shared_ptr<MainThreadQueue> fromService_;
};

}  // namespace kl
