#pragma once
// The hosted services of a run time: the services core and its anonymous sign-in, the
// remote configuration, analytics and the review client as one ServiceSet, and the
// advertising service of the adapter the settings choose (AdvertisingService for the mobile
// one, PortalService for the web one), whose interstitial counts down on unscaled time. They
// join the game's services (game/online/GameServices.h: `hosted`, `ads`, `portal`), so the
// online services must have joined first, and are pumped with the run time's service pumps
// until they go. While an interstitial is up, as a real advert covering the game would, the
// game's time stands still: the time scale is 0 from the frame after it comes up until it
// closes, then back to what it was. The local ones of sdk/services serve where no other is
// given.
#include "engine/time/FrameLoop.h"
#include "game/services/ServiceSet.h"
#include "sdk/services/LocalAnalytics.h"
#include "sdk/services/LocalRemoteConfig.h"
#include "sdk/services/LocalServicesSettings.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace kl {

class Runtime;
class Clock;
class LocalServicesCore;
class LocalAdvertisingService;
class LocalPortalService;

struct ServicesParts {
    LocalServicesSettings settings;
    // The operator's file is the content's settings/remote-config.json (RemoteConfigFor).
    RemoteConfigFiles remoteConfigFiles;
    // Empty: the local services' own files in the data directory.
    std::filesystem::path playerFile;
    std::filesystem::path analyticsFile;
    WallClock clock;  // empty: the system's
    // Replacements for the local services; each one left empty is the local one.
    std::unique_ptr<RemoteConfig> remoteConfig;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<ReviewClient> review;
};

// The remote configuration files of the content folder `contentRoot`.
RemoteConfigFiles RemoteConfigFor(const std::filesystem::path& contentRoot);

class HostedServices {
public:
    HostedServices(Runtime& runtime, ServicesParts parts);
    ~HostedServices();
    HostedServices(const HostedServices&) = delete;
    HostedServices& operator=(const HostedServices&) = delete;

    const ServiceSet& Services() const { return *set_; }
    LocalServicesCore& Core() { return *core_; }
    // The one the settings chose; null otherwise.
    LocalAdvertisingService* Ads() { return ads_.get(); }
    LocalPortalService* Portal() { return portal_.get(); }

private:
    void Pump(Clock& clock);
    void HoldTimeWhileAnAdvertCoversTheGame(Clock& clock);

    Runtime& runtime_;
    std::unique_ptr<LocalServicesCore> core_;
    std::unique_ptr<RemoteConfig> remoteConfig_;
    std::unique_ptr<AnalyticsService> analytics_;
    std::unique_ptr<ReviewClient> review_;
    std::unique_ptr<LocalAdvertisingService> ads_;
    std::unique_ptr<LocalPortalService> portal_;
    std::optional<float> heldTimeScale_;  // the scale to go back to when the advert closes
    std::shared_ptr<const char> alive_ = std::make_shared<const char>('\0');
    std::unique_ptr<ServiceSet> set_;
    Tick::Subscription pump_;
};

}  // namespace kl
