/*
 * Imitates an advertising SDK with a queue of delayed jobs and one worker thread. Loads and the
 * start are queued with a due time; the worker runs them outside the lock, and a load ends by
 * marking its advert loaded or by calling its failure handlers. The main thread sees the outcome
 * through the advert objects and ShownBanners. The shared state is owned jointly by the service,
 * the worker and the adverts, so an advert can still lock the mutex after the service is gone.
 */
#include "sdk/services/LocalAdvertisingService.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <random>
#include <utility>

namespace kl {

namespace {

constexpr int kNoFill = 3;

using Clock = std::chrono::steady_clock;

// One advert's state. Guarded by the shared mutex.
struct Advert {
    // An interstitial fills in only the unit id.
    BannerViewState view;
    bool loaded = false;
    // Set by TakeShow for interstitials; a banner is listed as soon as it is loaded.
    bool shown = false;
    // Never cleared: a load still waiting in the queue finds it set and does nothing.
    bool destroyed = false;
    std::vector<AdLoadFailed> failureHandlers;
};

struct Job {
    Clock::time_point due;
    std::function<void()> work;
};

}  // namespace

struct LocalAdvertisingService::Shared {
    Shared(const LocalServicesSettings& settings, unsigned seed)
        : latency(settings.adLoadLatencySeconds),
          failureRate(settings.adFailureRate),
          random(seed),
          screen(settings.interstitialCountdownSeconds) {}

    void Queue(std::function<void()> work);
    void LoadLater(const std::shared_ptr<Advert>& advert);
    void Answer(const std::shared_ptr<Advert>& advert, bool fails);
    void Run();

    std::mutex mutex;
    std::condition_variable changed;
    // In the order queued, which need not be the order due, as the latency can change between two
    // jobs.
    std::deque<Job> jobs;
    // Jobs taken off the queue whose work has not returned. Without it WaitUntilIdle would see an
    // empty queue and return while a job still ran.
    int running = 0;
    bool stopping = false;
    double latency;
    double failureRate;
    // Seeded once, so the same seed and the same sequence of loads give the same failures.
    std::mt19937 random;
    // Weak, so that the list keeps no advert alive; CreateBanner clears out the expired entries.
    std::vector<std::weak_ptr<Advert>> banners;
    InterstitialScreen screen;  // main thread only
};

namespace {

using Shared = LocalAdvertisingService::Shared;

// What both kinds of advert do alike.
class LocalAdvert {
public:
    LocalAdvert(std::shared_ptr<Shared> shared, std::shared_ptr<Advert> advert)
        : shared_(std::move(shared)), advert_(std::move(advert)) {}

    void AddHandler(AdLoadFailed handler) {
        std::lock_guard lock(shared_->mutex);
        advert_->failureHandlers.push_back(std::move(handler));
    }
    // Each call queues a load of its own, so an advert whose load failed can be loaded again.
    void Load() { shared_->LoadLater(advert_); }
    void Destroy() {
        std::lock_guard lock(shared_->mutex);
        advert_->destroyed = true;
    }
    bool IsLoaded() const {
        std::lock_guard lock(shared_->mutex);
        return advert_->loaded && !advert_->destroyed;
    }
    // True once, when a loaded advert is shown for the first time.
    bool TakeShow() {
        std::lock_guard lock(shared_->mutex);
        // Tested and set under one lock, so a second call gets false.
        if (!advert_->loaded || advert_->destroyed || advert_->shown) return false;
        advert_->shown = true;
        return true;
    }
    Shared& Service() { return *shared_; }

private:
    std::shared_ptr<Shared> shared_;
    std::shared_ptr<Advert> advert_;
};

class LocalBannerAd final : public BannerAd {
public:
    explicit LocalBannerAd(LocalAdvert advert) : advert_(std::move(advert)) {}
    // A queued load keeps the advert's state alive beyond this object; the mark tells that load to
    // do nothing.
    ~LocalBannerAd() override { advert_.Destroy(); }
    void AddLoadFailedHandler(AdLoadFailed handler) override { advert_.AddHandler(std::move(handler)); }
    void Load(const AdRequest&) override { advert_.Load(); }
    void Destroy() override { advert_.Destroy(); }

private:
    LocalAdvert advert_;
};

class LocalInterstitialAd final : public InterstitialAd {
public:
    explicit LocalInterstitialAd(LocalAdvert advert) : advert_(std::move(advert)) {}
    ~LocalInterstitialAd() override { advert_.Destroy(); }
    void AddLoadFailedHandler(AdLoadFailed handler) override { advert_.AddHandler(std::move(handler)); }
    void Load(const AdRequest&) override { advert_.Load(); }
    bool IsLoaded() const override { return advert_.IsLoaded(); }
    void Show() override {
        // TakeShow has released the mutex by now; the screen is not guarded by it and relies on
        // Show being called on the main thread.
        if (advert_.TakeShow()) advert_.Service().screen.Show({});
    }
    void Destroy() override { advert_.Destroy(); }

private:
    LocalAdvert advert_;
};

}  // namespace

void Shared::Queue(std::function<void()> work) {
    {
        std::lock_guard lock(mutex);
        // This is why an advert that outlives the service loads nothing.
        if (stopping) return;
        auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(latency));
        // The due time is fixed here, so a later SetLoadLatency does not move jobs already queued.
        jobs.push_back(Job{Clock::now() + delay, std::move(work)});
    }
    // notify_all, because WaitUntilIdle waits on the same condition: waking just one thread could
    // miss the worker.
    changed.notify_all();
}

void Shared::LoadLater(const std::shared_ptr<Advert>& advert) {
    // A plain this is enough, as the worker owns the shared state while it runs jobs. A shared
    // pointer here would make the state own itself through its queue.
    Queue([this, advert] {
        bool fails;
        {
            std::lock_guard lock(mutex);
            // The draw lies in [0, 1), so a rate of 0 fails no load and 1 fails each one. At 0.25
            // a draw of 0.1 fails and a draw of 0.25 succeeds.
            fails = std::uniform_real_distribution<double>(0.0, 1.0)(random) < failureRate;
        }
        Answer(advert, fails);
    });
}

void Shared::Answer(const std::shared_ptr<Advert>& advert, bool fails) {
    std::vector<AdLoadFailed> handlers;
    {
        std::lock_guard lock(mutex);
        if (advert->destroyed) return;
        if (!fails) {
            advert->loaded = true;
            return;
        }
        // Copied, since AddHandler may change the list while the handlers run without the lock.
        handlers = advert->failureHandlers;
    }
    // Outside the lock, as a real SDK's callback runs: a handler may call into the service.
    // So a handler may still run for an advert destroyed meanwhile.
    for (const auto& handler : handlers) handler(AdError{kNoFill, "no advert to fill the request"});
}

// The lock is held throughout except while waiting and while a job works, so each pass sees a
// consistent queue.
void Shared::Run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
        if (jobs.empty()) {
            changed.wait(lock);
            continue;
        }
        // The earliest due job goes first, and of equals the one queued first. A job queued at 0 s
        // with a latency of 2 s is due at 2 s; one queued at 1 s with 0.5 s is due at 1.5 s and
        // overtakes it.
        auto first = std::min_element(jobs.begin(), jobs.end(),
                                      [](const Job& a, const Job& b) { return a.due < b.due; });
        if (first->due > Clock::now()) {
            // After waking, the search starts over: a sooner job may have come, the service may be
            // stopping, or the wake may be spurious.
            changed.wait_until(lock, first->due);
            continue;
        }
        // Taken out before unlocking, because a job queued meanwhile would invalidate the
        // iterator.
        Job job = std::move(*first);
        jobs.erase(first);
        ++running;
        // The work locks this mutex itself, and std::mutex is not recursive: holding it here would
        // deadlock.
        lock.unlock();
        job.work();
        lock.lock();
        --running;
        changed.notify_all();
    }
    // Whatever is still queued at the stop is dropped unanswered, and threads waiting for idle are
    // woken.
    jobs.clear();
    changed.notify_all();
}

LocalAdvertisingService::LocalAdvertisingService(const LocalServicesSettings& settings, unsigned seed)
    : shared_(std::make_shared<Shared>(settings, seed)), worker_([shared = shared_] { shared->Run(); }) {}

LocalAdvertisingService::~LocalAdvertisingService() {
    {
        std::lock_guard lock(shared_->mutex);
        // Set under the mutex, so the worker cannot miss it between its test and its wait.
        shared_->stopping = true;
    }
    shared_->changed.notify_all();
    // Waits for the job in hand to finish. The lock must be free by now, as the worker needs it to
    // leave its loop, and the service must not be destroyed from a handler, which would have the
    // worker join itself.
    worker_.join();
}

void LocalAdvertisingService::SetLoadLatency(double seconds) {
    std::lock_guard lock(shared_->mutex);
    shared_->latency = std::max(0.0, seconds);
}

void LocalAdvertisingService::SetFailureRate(double rate) {
    std::lock_guard lock(shared_->mutex);
    shared_->failureRate = std::clamp(rate, 0.0, 1.0);
}

InterstitialScreen& LocalAdvertisingService::Interstitial() { return shared_->screen; }

const InterstitialViewState& LocalAdvertisingService::InterstitialView() const { return shared_->screen.View(); }

bool LocalAdvertisingService::CloseInterstitial() { return shared_->screen.Close(); }

// In whole numbers: a width of 480 gives 480 * 50 / 320 = 75, 360 gives 56, and 200 would give 31
// and is raised to 50.
AdSize LocalAdvertisingService::AnchoredAdaptiveBannerSize(int width) const {
    // The common banner shape, 320 by 50, widened to the width asked for.
    return AdSize{width, std::max(50, width * 50 / 320)};
}

std::unique_ptr<BannerAd> LocalAdvertisingService::CreateBanner(const std::string& unitId, AdSize size,
                                                                AdPosition position) {
    auto advert = std::make_shared<Advert>();
    advert->view = BannerViewState{unitId, size, position, 0};
    {
        std::lock_guard lock(shared_->mutex);
        std::erase_if(shared_->banners, [](const auto& weak) { return weak.expired(); });
        shared_->banners.push_back(advert);
    }
    return std::make_unique<LocalBannerAd>(LocalAdvert(shared_, std::move(advert)));
}

std::unique_ptr<InterstitialAd> LocalAdvertisingService::CreateInterstitial(const std::string& unitId) {
    auto advert = std::make_shared<Advert>();
    // Not entered in the banner list, so ShownBanners never returns an interstitial.
    advert->view.unitId = unitId;
    return std::make_unique<LocalInterstitialAd>(LocalAdvert(shared_, std::move(advert)));
}

std::vector<BannerViewState> LocalAdvertisingService::ShownBanners() const {
    std::vector<BannerViewState> shown;
    std::lock_guard lock(shared_->mutex);
    for (const auto& weak : shared_->banners) {
        auto advert = weak.lock();
        // The view is copied, so the caller can draw from it without the lock.
        if (advert && advert->loaded && !advert->destroyed) shown.push_back(advert->view);
    }
    return shown;
}

void LocalAdvertisingService::Start(std::function<void(const AdStartStatus&)> onComplete) {
    // Waits the same latency as a load, but the failure rate does not apply: the start reports
    // ready whenever its job runs.
    shared_->Queue([onComplete = std::move(onComplete)] {
        onComplete(AdStartStatus{true, "local placeholder adverts ready"});
    });
}

void LocalAdvertisingService::WaitUntilIdle() {
    std::unique_lock lock(shared_->mutex);
    // Also ends when the service stops. Calling it from a handler would block for good, since that
    // handler's own job counts as running.
    shared_->changed.wait(lock, [this] { return shared_->stopping || (shared_->jobs.empty() && shared_->running == 0); });
}

}  // namespace kl
