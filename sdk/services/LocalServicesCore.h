#pragma once
// The services core and the anonymous sign-in, run in the game's own process: both answer
// after the settings' latency, on a later frame, as they would over a network. The player
// is the one kept in the data directory (AnonymousPlayerId.h). Offline, every start and
// sign-in fails; "failCoreStart" fails the first start only, as a dropped connection would;
// "failSignIn" fails every sign-in.
#include "sdk/backend/RequestPump.h"
#include "sdk/services/LocalServicesSettings.h"
#include "sdk/services/ServicesCore.h"

#include <filesystem>
#include <string>

namespace kl {

class LocalServicesCore final : public ServicesCore, public AnonymousAuthentication {
public:
    // An empty `playerFile` is AnonymousPlayerIdFile().
    explicit LocalServicesCore(const LocalServicesSettings& settings = {},
                               std::filesystem::path playerFile = {});

    void Initialize(ServiceCompletion done) override;
    bool IsInitialized() const override { return initialized_; }
    void Pump(double unscaledNowSeconds) override { pump_.Pump(unscaledNowSeconds); }

    bool IsSignedIn() const override { return !playerId_.empty(); }
    void SignInAnonymously(ServiceCompletion done) override;
    const std::string& PlayerId() const override { return playerId_; }

    // Test hooks.
    void SetLatency(double seconds) { pump_.SetLatency(seconds); }
    void SetFailures(bool coreStart, bool signIn);

private:
    RequestPump pump_;
    std::filesystem::path playerFile_;
    bool offline_;
    bool failCoreStart_;
    bool failSignIn_;
    bool initialized_ = false;
    std::string playerId_;
};

}  // namespace kl
