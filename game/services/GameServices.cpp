/*
 * Builds the services core, remote configuration, analytics and review client, gathers references
 * to them in one ServiceSet, and provides that set to the run time's scene. A callback in the
 * loop's Routines phase then pumps the four in a fixed order on unscaled time.
 */
#include "game/services/GameServices.h"

#include "engine/runtime/Runtime.h"
#include "sdk/services/LocalReviewClient.h"
#include "sdk/services/LocalServicesCore.h"

namespace kl {

namespace {

// A given service is moved straight through and `args` go unused; a Local is built from them only
// when `given` is empty.
template <class Interface, class Local, class... Args>
std::unique_ptr<Interface> OrLocal(std::unique_ptr<Interface> given, Args&&... args) {
    if (given) return given;
    return std::make_unique<Local>(std::forward<Args>(args)...);
}

}  // namespace

RemoteConfigFiles RemoteConfigFor(const std::filesystem::path& contentRoot) {
    return RemoteConfigFiles{contentRoot / "settings/remote-config.json", {}, {}};
}

// `set_` binds references to what the other members own, and local analytics takes `*core_`, so
// the class must declare `core_` before `analytics_` and `set_` after them all: members initialise
// in declaration order, not in the order listed here.
GameServices::GameServices(Runtime& runtime, ServicesParts parts)
    : core_(std::make_unique<LocalServicesCore>(parts.settings, parts.playerFile)),
      remoteConfig_(OrLocal<RemoteConfig, LocalRemoteConfig>(
          std::move(parts.remoteConfig), parts.remoteConfigFiles, parts.settings)),
      analytics_(OrLocal<AnalyticsService, LocalAnalytics>(std::move(parts.analytics), *core_,
                                                           parts.settings, parts.analyticsFile,
                                                           parts.clock)),
      review_(OrLocal<ReviewClient, LocalReviewClient>(std::move(parts.review), parts.settings.latencySeconds)),
      set_(std::make_unique<ServiceSet>(
          ServiceSet{*core_, *core_, *remoteConfig_, *analytics_, *review_, alive_})) {
    runtime.GetScene().Provide<ServiceSet>(*set_);
    Clock& clock = runtime.GetClock();
    runtime.Loop().Add(Phase::Routines, [this, &clock] { Pump(clock.UnscaledTime()); });
}

GameServices::~GameServices() = default;

void GameServices::Pump(double unscaledNowSeconds) {
    core_->Pump(unscaledNowSeconds);
    remoteConfig_->Pump(unscaledNowSeconds);
    analytics_->Pump(unscaledNowSeconds);
    review_->Pump(unscaledNowSeconds);
}

}  // namespace kl
