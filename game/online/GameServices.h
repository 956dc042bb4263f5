#pragma once
// The game's own services beside the run time's, reached by the game's components with
// GetScene().GetServices().Game(). OnlineServices owns them and joins them to its run time.
#include "game/online/RandomSource.h"
#include "sdk/backend/DeviceIdentifier.h"
#include "sdk/backend/GameBackendClient.h"

namespace kl {

struct ServiceSet;
class AdvertisingService;
class PortalService;

struct GameServices {
    GameBackendClient& backend;
    RandomSource& random;
    DeviceIdentity& device;
    // The hosted services (game/services/HostedServices.h) while they have joined; null
    // before and after. Only the advertising service of the adapter the settings chose is set.
    ServiceSet* hosted = nullptr;
    AdvertisingService* ads = nullptr;
    PortalService* portal = nullptr;
};

}  // namespace kl
