/*
 * Owns the services and hands them to the online GameServices as raw pointers, so construction and
 * destruction mirror each other. The constructor builds the services, then one of two advertising
 * services, publishes the pointers and lastly subscribes the pump; the destructor takes the
 * pointers back before the owners go. Each pump runs the services, then the advertising tick, then
 * the time hold, so the hold judges the interstitial as this frame left it.
 */
#include "game/services/HostedServices.h"

#include "engine/runtime/Runtime.h"
#include "game/online/GameServices.h"
#include "sdk/services/LocalAdvertisingService.h"
#include "sdk/services/LocalPortalService.h"
#include "sdk/services/LocalReviewClient.h"
#include "sdk/services/LocalServicesCore.h"

namespace kl {

namespace {

template <class Interface, class Local, class... Args>
std::unique_ptr<Interface> OrLocal(std::unique_ptr<Interface> given, Args&&... args) {
    if (given) return given;
    return std::make_unique<Local>(std::forward<Args>(args)...);
}

}  // namespace

RemoteConfigFiles RemoteConfigFor(const std::filesystem::path& contentRoot) {
    return RemoteConfigFiles{contentRoot / "settings/remote-config.json", {}, {}};
}

// The one core object fills both the `core` and `authentication` slots of the set. `adViews`
// starts null because the advertising service is chosen only in the body.
HostedServices::HostedServices(Runtime& runtime, ServicesParts parts)
    : runtime_(runtime),
      core_(std::make_unique<LocalServicesCore>(parts.settings, parts.playerFile)),
      remoteConfig_(OrLocal<RemoteConfig, LocalRemoteConfig>(
          std::move(parts.remoteConfig), parts.remoteConfigFiles, parts.settings)),
      analytics_(OrLocal<AnalyticsService, LocalAnalytics>(std::move(parts.analytics), *core_,
                                                           parts.settings, parts.analyticsFile,
                                                           parts.clock)),
      review_(OrLocal<ReviewClient, LocalReviewClient>(std::move(parts.review), parts.settings.latencySeconds)),
      set_(std::make_unique<ServiceSet>(
          ServiceSet{*core_, *core_, *remoteConfig_, *analytics_, *review_, alive_, nullptr})) {
    // Exactly one of `ads_` and `portal_` is made; the other stays null, and that null is
    // published below and tells readers which adapter is in use.
    if (parts.settings.advertisingAdapter == AdvertisingAdapter::Mobile) {
        ads_ = std::make_unique<LocalAdvertisingService>(parts.settings);
        set_->adViews = ads_.get();
    } else {
        portal_ = std::make_unique<LocalPortalService>(parts.settings);
        set_->adViews = portal_.get();
    }
    GameServices& game = runtime.GetServices().Game();
    game.hosted = set_.get();
    game.ads = ads_.get();
    game.portal = portal_.get();
    Clock& clock = runtime.GetClock();
    // `pump_` is the last member, so it is destroyed first, ahead of the services that Pump uses.
    pump_ = runtime.AddServicePump([this, &clock] { Pump(clock); });
}

// This body runs before the members are destroyed, so the three pointers are cleared while their
// targets still exist.
HostedServices::~HostedServices() {
    // The online services may have left first; then there is nothing to leave.
    if (GameServices* game = runtime_.GetServices().game) {
        game->hosted = nullptr;
        game->ads = nullptr;
        game->portal = nullptr;
    }
}

void HostedServices::Pump(Clock& clock) {
    double now = clock.UnscaledTime();
    core_->Pump(now);
    remoteConfig_->Pump(now);
    analytics_->Pump(now);
    review_->Pump(now);
    // The tick takes the unscaled delta: with the time scale held at 0, a scaled one would be 0
    // and the countdown would never end.
    if (ads_) ads_->Tick(clock.UnscaledDeltaTime());
    if (portal_) portal_->Tick(clock.UnscaledDeltaTime());
    HoldTimeWhileAnAdvertCoversTheGame(clock);
}

// `heldTimeScale_` doubles as the "already held" flag. With a scale of 0.5, the first covered
// frame stores 0.5 and sets 0; later covered frames skip the branch, which would otherwise store
// the 0; the first uncovered frame restores 0.5 and empties it.
void HostedServices::HoldTimeWhileAnAdvertCoversTheGame(Clock& clock) {
    bool covered = (ads_ && ads_->Interstitial().Showing()) || (portal_ && portal_->Interstitial().Showing());
    if (covered && !heldTimeScale_) {
        heldTimeScale_ = clock.TimeScale();
        clock.SetTimeScale(0);
    } else if (!covered && heldTimeScale_) {
        clock.SetTimeScale(*heldTimeScale_);
        heldTimeScale_.reset();
    }
}

}  // namespace kl
