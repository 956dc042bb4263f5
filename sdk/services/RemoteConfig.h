#pragma once
// The remote configuration: the application settings an operator can change without a new
// build of the game. A fetch returns at once; when it completes, on a later frame, the
// service's settings are replaced and every fetch-completed handler hears where they came
// from.
#include "engine/scene/Event.h"
#include "sdk/services/RemoteSettings.h"

namespace kl {

enum class ConfigOrigin {
    Default,  // nothing fetched and nothing kept: the settings are empty
    Cached,   // the fetch failed: the copy kept from an earlier fetch
    Remote,   // fresh values from this fetch
};

enum class ConfigRequestStatus { Success, Failed };

struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    ConfigRequestStatus status = ConfigRequestStatus::Success;
};

const char* ConfigOriginName(ConfigOrigin origin);

// Attributes that a hosted service could target settings by; this game sends none.
struct UserAttributes {};
struct AppAttributes {};

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    virtual Event<const ConfigResponse&>& FetchCompleted() = 0;
    virtual void FetchConfigs(const UserAttributes& user, const AppAttributes& app) = 0;
    // The settings of the last completed fetch; empty before.
    virtual const RemoteSettings& AppSettings() const = 0;
    virtual void Pump(double unscaledNowSeconds) = 0;
};

}  // namespace kl
