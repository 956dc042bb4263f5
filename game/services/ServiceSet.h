#pragma once
// The hosted services the game's components talk to, as one scene service. The local ones
// of sdk/services serve unless others are given (HostedServices.h).
#include "sdk/services/AdViews.h"
#include "sdk/services/AnalyticsService.h"
#include "sdk/services/RemoteConfig.h"
#include "sdk/services/ReviewClient.h"
#include "sdk/services/ServicesCore.h"

#include <memory>

namespace kl {

struct ServiceSet {
    ServicesCore& core;
    AnonymousAuthentication& authentication;
    RemoteConfig& remoteConfig;
    AnalyticsService& analytics;
    ReviewClient& review;
    // Expires when the services are gone, which at the game's exit is before the scene is.
    std::weak_ptr<const void> alive;
    // The adverts the game draws itself (those of the adapter the settings chose); null
    // when the advertising service draws its own.
    AdViewSource* adViews = nullptr;
};

}  // namespace kl
