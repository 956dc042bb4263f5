#pragma once
// What BackendLogin needs from the platform, joined to a run time as the game's services
// (GameServices.h): the game backend client (the local backend unless another is given),
// the random source and the device identity (the one kept in the data directory unless
// another is given), with the client's request pump run in each frame's routine phase.
// It leaves the run time when it goes (the run time may step on without it), but must not
// outlive it; the game's Boot (game/boot) owns the two in that order.
#include "engine/time/FrameLoop.h"
#include "game/online/GameServices.h"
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
    ~OnlineServices();
    OnlineServices(const OnlineServices&) = delete;
    OnlineServices& operator=(const OnlineServices&) = delete;

    GameBackendClient& Client() { return *client_; }
    RandomSource& Random() { return *random_; }

private:
    std::unique_ptr<GameBackendClient> client_;
    std::unique_ptr<RandomSource> random_;
    DeviceIdentity device_;
    GameServices services_;
    Runtime& runtime_;
    Tick::Subscription pump_;
};

}  // namespace kl
