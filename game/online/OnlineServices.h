#pragma once
// What BackendLogin needs from the platform, provided on a run time's scene: the game
// backend client (the local backend unless another is given), the random source and the
// device identity (the one kept in the data directory unless another is given), with the
// client's request pump run in each frame's routine phase. It must outlive the frames the
// run time steps: declare it after the run time it serves.
#include "game/online/RandomSource.h"
#include "sdk/backend/DeviceIdentifier.h"
#include "sdk/backend/GameBackendClient.h"

#include <memory>
#include <optional>
#include <string>

namespace kl {

class Runtime;

struct OnlineParts {
    std::unique_ptr<GameBackendClient> client;      // none: a LocalGameBackend with defaults
    std::unique_ptr<RandomSource> random;           // none: a SystemRandomSource
    std::optional<std::string> deviceIdentifier;    // none: LoadOrMakeDeviceIdentifier()
};

class OnlineServices {
public:
    explicit OnlineServices(Runtime& runtime, OnlineParts parts = {});
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    GameBackendClient& Client() { return *client_; }
    RandomSource& Random() { return *random_; }

private:
    std::unique_ptr<GameBackendClient> client_;
    std::unique_ptr<RandomSource> random_;
    DeviceIdentity device_;
};

}  // namespace kl
