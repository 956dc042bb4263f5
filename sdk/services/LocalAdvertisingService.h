#pragma once
// The advertising service of this desktop build: placeholder adverts that the game draws
// itself (AdViews.h). Loads take the settings' latency in real time, a share of them fails
// (the settings' failure rate), and the start's completion and the load failures are called
// on the service's own thread, as a real advertising SDK's are. The adverts it hands out
// must be gone before it is.
#include "sdk/services/AdvertisingService.h"
#include "sdk/services/InterstitialScreen.h"
#include "sdk/services/LocalServicesSettings.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace kl {

class LocalAdvertisingService final : public AdvertisingService {
public:
    explicit LocalAdvertisingService(const LocalServicesSettings& settings = {}, unsigned seed = 1);
    ~LocalAdvertisingService() override;

    void Start(std::function<void(const AdStartStatus&)> onComplete) override;
    AdSize AnchoredAdaptiveBannerSize(int width) const override;
    std::unique_ptr<BannerAd> CreateBanner(const std::string& unitId, AdSize size,
                                           AdPosition position) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;

    // Main thread: what a painter draws, and the interstitial's countdown and close button.
    std::vector<BannerViewState> ShownBanners() const;
    InterstitialScreen& Interstitial() { return screen_; }
    void Tick(double unscaledDeltaSeconds) { screen_.Tick(unscaledDeltaSeconds); }

    // Test hooks.
    void SetLoadLatency(double seconds);
    void SetFailureRate(double rate);
    // Blocks until every load and start asked for so far has been answered.
    void WaitUntilIdle();

    struct Advert;

private:
    friend class LocalBannerAd;
    friend class LocalInterstitialAd;

    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        std::function<void()> work;
    };

    void Queue(std::function<void()> work);
    void LoadLater(const std::shared_ptr<Advert>& advert);
    void Answer(const std::shared_ptr<Advert>& advert, bool fails);
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    int running_ = 0;
    bool stopping_ = false;
    double latency_;
    double failureRate_;
    std::mt19937 random_;
    std::vector<std::weak_ptr<Advert>> banners_;
    InterstitialScreen screen_;
    std::thread worker_;
};

}  // namespace kl
