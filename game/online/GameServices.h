#pragma once
// The game's own services beside the run time's, reached by the game's components with
// GetScene().GetServices().Game(). OnlineServices owns them and joins them to its run time.
#include "game/online/RandomSource.h"
#include "sdk/backend/DeviceIdentifier.h"
#include "sdk/backend/GameBackendClient.h"

namespace kl {

struct GameServices {
    GameBackendClient& backend;
    RandomSource& random;
    DeviceIdentity& device;
};

}  // namespace kl
