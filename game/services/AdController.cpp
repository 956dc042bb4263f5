/*
 * Turns screen events into at most one banner and one interstitial held at a time. OnFirstFrame
 * binds the events and starts the service, whose callbacks post to a queue that OnFrame drains, so
 * the adverts change only in the frame loop. Each advert gets a serial from one shared counter,
 * and a failure is acted on only while that serial is the current one.
 */
#include "game/services/AdController.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "game/online/GameServices.h"
#include "game/services/AnalyticsManager.h"
#include "sdk/services/MainThreadQueue.h"

#include <stdexcept>

namespace kl {

namespace {
constexpr const char* kName = "AdController";
}  // namespace

AdController::AdController() : fromService_(std::make_shared<MainThreadQueue>()) {}

AdController::~AdController() = default;

AdvertisingService& AdController::Ads() const {
    AdvertisingService* ads = GetScene().GetServices().Game().ads;
    if (!ads) throw std::runtime_error("the hosted services offer no advertising service");
    return *ads;
}

void AdController::OnCreate() {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) {
        log::Error("{}: no AnalyticsManager was created before it; the interstitial threshold stays {}",
                   kName, interstitialRequestTimeThreshold_);
        return;
    }
    // The manager waits a frame before it asks for the settings, so a handler bound while both are
    // being created is in place when they are raised.
    analytics->OnGetRemoteConfig.Add(Bind(this, &AdController::OnGetRemoteConfig));
}

void AdController::OnFirstFrame() {
    if (!GetScene().GetServices().Game().ads) {
        // The scene carries both adapters; the settings chose the other one.
        log::Info("{}: the hosted services offer no mobile advertising; this adapter stays idle", kName);
        // Returning before the events are bound also keeps them from reaching Ads(), which throws
        // when there is no service.
        SetEnabled(false);
        return;
    }
    BindAdScreenEvents(kName, ScreenEvents(),
                       AdScreenHandlers{Bind(this, &AdController::ClearBanner), Bind(this, &AdController::RequestBanner),
                                        Bind(this, &AdController::CountStageEntry),
                                        Bind(this, &AdController::RequestInterstitial)});
    auto queue = fromService_;
    Ads().Start([queue, this](const AdStartStatus& status) {
        // The status is copied into the posted step, since the callback's reference may not last
        // until the queue is drained.
        queue->Post([this, status] { InitializeComplete(status); });
    });
}

void AdController::OnFrame() { fromService_->Drain(); }

void AdController::InitializeComplete(const AdStartStatus& initStatus) {
    log::Info("The advertising SDK has finished starting: {}", initStatus.description);
}

void AdController::OnGetRemoteConfig(const RemoteSettings& config) {
    // Settings without this entry put the threshold at 4; they do not keep the value in force.
    interstitialRequestTimeThreshold_ = config.GetInt("InterstitialRequestTimeThreshold", 4);
}

void AdController::RequestBanner() {
    if (bannerView_) return;
    AdvertisingService& ads = Ads();
    AdSize size = ads.AnchoredAdaptiveBannerSize(kBannerWidth);
    bannerView_ = ads.CreateBanner(kBannerUnitId, size, AdPosition::Bottom);
    // The serial is set before HandOver copies it into the handler, and the handler is added
    // before Load, so that an early failure is not missed.
    bannerSerial_ = ++advertsMade_;
    bannerView_->AddLoadFailedHandler(HandOver(&AdController::OnBannerFailedToLoad, bannerSerial_));
    bannerView_->Load(AdRequest::Builder().Build());
}

void AdController::ClearBanner() {
    if (!bannerView_) return;
    bannerView_->Destroy();
    bannerView_.reset();
}

AdLoadFailed AdController::HandOver(void (AdController::*handler)(std::uint64_t), std::uint64_t sender) {
    // Runs on the service's thread: it only posts. What it posts runs in this component's
    // per-frame step, so `this` is alive then.
    return [queue = fromService_, this, handler, sender](const AdError&) {
        queue->Post([this, handler, sender] { (this->*handler)(sender); });
    };
}

void AdController::OnBannerFailedToLoad(std::uint64_t sender) {
    // By the time a failure is handed over, the banner that failed may have been replaced,
    // and the new one must stay.
    if (bannerView_ && bannerSerial_ == sender) ClearBanner();
}

void AdController::CountStageEntry(int) { ++interstitialRequestTimes_; }

// Counts the press, then shows, keeps or loads. With threshold 4, a stage entry before each button
// and loading done in time: entry 1, button 2 loads; entry 3, button 4 is not above 4; entry 5,
// button 6 shows the advert and the counter returns to 0.
void AdController::RequestInterstitial() {
    int n = ++interstitialRequestTimes_;
    if (interstitial_ && !interstitialAdIsShowed_) {
        // An advert that is still loading or not yet due is kept, and no second one is made. The
        // counter goes on rising meanwhile, so the advert shows at the first button past the
        // threshold that finds it loaded.
        if (interstitial_->IsLoaded() && n > interstitialRequestTimeThreshold_) {
            interstitialAdIsShowed_ = true;
            interstitial_->Show();
            interstitialRequestTimes_ = 0;
        }
        return;
    }
    // An advert already shown is held until the next button, which destroys it and loads its
    // successor.
    if (interstitial_) {
        interstitial_->Destroy();
        interstitial_.reset();
        interstitialAdIsShowed_ = false;
    }
    LoadInterstitial();
}

void AdController::LoadInterstitial() {
    interstitial_ = Ads().CreateInterstitial(kInterstitialUnitId);
    AdRequest request = AdRequest::Builder().Build();
    interstitialSerial_ = ++advertsMade_;
    interstitial_->AddLoadFailedHandler(HandOver(&AdController::OnInterstitialFailedToLoad, interstitialSerial_));
    interstitial_->Load(request);
    interstitialAdIsShowed_ = false;
}

void AdController::OnInterstitialFailedToLoad(std::uint64_t sender) {
    if (!interstitial_ || interstitialSerial_ != sender) return;  // a replaced one's, handed over late
    // The counter is left alone, so the next result button loads a new advert without losing the
    // progress towards the threshold.
    interstitial_->Destroy();
    interstitial_.reset();
    interstitialAdIsShowed_ = false;
}

}  // namespace kl
