#include "sdk/services/LocalAdvertisingService.h"

#include <algorithm>
#include <utility>

namespace kl {

// One advert's state, shared by the advert the game holds and the loads on the worker.
// Every field is guarded by the service's mutex.
struct LocalAdvertisingService::Advert {
    BannerViewState view;
    bool banner = false;
    bool loaded = false;
    bool shown = false;
    bool destroyed = false;
    std::vector<AdLoadFailed> failureHandlers;
};

namespace {

constexpr int kNoFill = 3;

}  // namespace

class LocalBannerAd final : public BannerAd {
public:
    LocalBannerAd(LocalAdvertisingService& service, std::shared_ptr<LocalAdvertisingService::Advert> advert)
        : service_(service), advert_(std::move(advert)) {}
    ~LocalBannerAd() override { Destroy(); }

    void AddLoadFailedHandler(AdLoadFailed handler) override {
        std::lock_guard lock(service_.mutex_);
        advert_->failureHandlers.push_back(std::move(handler));
    }
    void Load(const AdRequest&) override { service_.LoadLater(advert_); }
    void Destroy() override {
        std::lock_guard lock(service_.mutex_);
        advert_->destroyed = true;
    }

private:
    LocalAdvertisingService& service_;
    std::shared_ptr<LocalAdvertisingService::Advert> advert_;
};

class LocalInterstitialAd final : public InterstitialAd {
public:
    LocalInterstitialAd(LocalAdvertisingService& service, std::shared_ptr<LocalAdvertisingService::Advert> advert)
        : service_(service), advert_(std::move(advert)) {}
    ~LocalInterstitialAd() override { Destroy(); }

    void AddLoadFailedHandler(AdLoadFailed handler) override {
        std::lock_guard lock(service_.mutex_);
        advert_->failureHandlers.push_back(std::move(handler));
    }
    void Load(const AdRequest&) override { service_.LoadLater(advert_); }
    bool IsLoaded() const override {
        std::lock_guard lock(service_.mutex_);
        return advert_->loaded && !advert_->destroyed;
    }
    void Show() override {
        {
            std::lock_guard lock(service_.mutex_);
            if (!advert_->loaded || advert_->destroyed || advert_->shown) return;
            advert_->shown = true;
        }
        service_.screen_.Show({});
    }
    void Destroy() override {
        std::lock_guard lock(service_.mutex_);
        advert_->destroyed = true;
    }

private:
    LocalAdvertisingService& service_;
    std::shared_ptr<LocalAdvertisingService::Advert> advert_;
};

LocalAdvertisingService::LocalAdvertisingService(const LocalServicesSettings& settings, unsigned seed)
    : latency_(settings.adLoadLatencySeconds),
      failureRate_(settings.adFailureRate),
      random_(seed),
      screen_(settings.interstitialCountdownSeconds),
      worker_([this] { Run(); }) {}

LocalAdvertisingService::~LocalAdvertisingService() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void LocalAdvertisingService::SetLoadLatency(double seconds) {
    std::lock_guard lock(mutex_);
    latency_ = std::max(0.0, seconds);
}

void LocalAdvertisingService::SetFailureRate(double rate) {
    std::lock_guard lock(mutex_);
    failureRate_ = std::clamp(rate, 0.0, 1.0);
}

AdSize LocalAdvertisingService::AnchoredAdaptiveBannerSize(int width) const {
    // The common banner shape, 320 by 50, widened to the width asked for.
    return AdSize{width, std::max(50, width * 50 / 320)};
}

std::unique_ptr<BannerAd> LocalAdvertisingService::CreateBanner(const std::string& unitId, AdSize size,
                                                                AdPosition position) {
    auto advert = std::make_shared<Advert>();
    advert->banner = true;
    advert->view = BannerViewState{unitId, size, position, 0};
    std::lock_guard lock(mutex_);
    std::erase_if(banners_, [](const auto& weak) { return weak.expired(); });
    banners_.push_back(advert);
    return std::make_unique<LocalBannerAd>(*this, std::move(advert));
}

std::unique_ptr<InterstitialAd> LocalAdvertisingService::CreateInterstitial(const std::string& unitId) {
    auto advert = std::make_shared<Advert>();
    advert->view.unitId = unitId;
    return std::make_unique<LocalInterstitialAd>(*this, std::move(advert));
}

std::vector<BannerViewState> LocalAdvertisingService::ShownBanners() const {
    std::vector<BannerViewState> shown;
    std::lock_guard lock(mutex_);
    for (const auto& weak : banners_) {
        auto advert = weak.lock();
        if (advert && advert->loaded && !advert->destroyed) shown.push_back(advert->view);
    }
    return shown;
}

void LocalAdvertisingService::Start(std::function<void(const AdStartStatus&)> onComplete) {
    Queue([onComplete = std::move(onComplete)] {
        onComplete(AdStartStatus{true, "local placeholder adverts ready"});
    });
}

void LocalAdvertisingService::Queue(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(latency_));
        jobs_.push_back(Job{Clock::now() + delay, std::move(work)});
    }
    changed_.notify_all();
}

void LocalAdvertisingService::LoadLater(const std::shared_ptr<Advert>& advert) {
    Queue([this, advert] {
        bool fails;
        {
            std::lock_guard lock(mutex_);
            fails = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < failureRate_;
        }
        Answer(advert, fails);
    });
}

void LocalAdvertisingService::Answer(const std::shared_ptr<Advert>& advert, bool fails) {
    std::vector<AdLoadFailed> handlers;
    {
        std::lock_guard lock(mutex_);
        if (advert->destroyed) return;
        if (!fails) {
            advert->loaded = true;
            return;
        }
        handlers = advert->failureHandlers;
    }
    // Outside the lock, as a real SDK's callback runs: a handler may call back into the
    // service. A handler may still run for an advert destroyed meanwhile.
    for (const auto& handler : handlers) handler(AdError{kNoFill, "no advert to fill the request"});
}

void LocalAdvertisingService::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        if (stopping_) return;
        if (jobs_.empty()) {
            changed_.wait(lock);
            continue;
        }
        auto first = std::min_element(jobs_.begin(), jobs_.end(),
                                      [](const Job& a, const Job& b) { return a.due < b.due; });
        if (first->due > Clock::now()) {
            changed_.wait_until(lock, first->due);
            continue;
        }
        Job job = std::move(*first);
        jobs_.erase(first);
        ++running_;
        lock.unlock();
        job.work();
        lock.lock();
        --running_;
        changed_.notify_all();
    }
}

void LocalAdvertisingService::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || (jobs_.empty() && running_ == 0); });
}

}  // namespace kl
