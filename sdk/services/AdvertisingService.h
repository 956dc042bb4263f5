#pragma once
// The mobile advertising service: a bottom banner and full-screen interstitials. As with a
// real advertising SDK, the start's completion and the load failures are called on the
// service's own thread, never the main thread: hand them to the frame loop (for instance
// through a MainThreadQueue) before they touch the game. Everything else is called on the
// main thread.
#include "sdk/services/AdViews.h"

#include <functional>
#include <memory>
#include <string>

namespace kl {

struct AdStartStatus {
    bool ready = false;
    std::string description;
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdRequest {
    class Builder {
    public:
        AdRequest Build() const { return AdRequest{}; }
    };
};

using AdLoadFailed = std::function<void(const AdError&)>;

class BannerAd {
public:
    virtual ~BannerAd() = default;
    virtual void AddLoadFailedHandler(AdLoadFailed handler) = 0;
    // Loads and, once loaded, shows the banner at its position.
    virtual void Load(const AdRequest& request) = 0;
    // Removes the banner; no handler of it runs afterwards.
    virtual void Destroy() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual void AddLoadFailedHandler(AdLoadFailed handler) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows it full screen when loaded.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

class AdvertisingService {
public:
    virtual ~AdvertisingService() = default;

    virtual void Start(std::function<void(const AdStartStatus&)> onComplete) = 0;
    virtual AdSize AnchoredAdaptiveBannerSize(int width) const = 0;  // portrait
    virtual std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                                   AdPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
};

}  // namespace kl
