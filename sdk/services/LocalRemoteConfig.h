#pragma once
// The remote configuration, run in the game's own process. Its fresh values are a settings
// file that an operator edits, content/settings/remote-config.json, which a file of the same
// name in the data directory overrides. Each fetch that reads it keeps a copy in the data
// directory (remote-config.cache.json); when the file cannot be read (or the settings say
// offline), the fetch serves that copy as cached values, and with no copy, default values.
// Each bad file is logged with its name and what is wrong; a bad copy is moved aside.
#include "sdk/backend/RequestPump.h"
#include "sdk/services/LocalServicesSettings.h"
#include "sdk/services/RemoteConfig.h"

#include <filesystem>
#include <optional>

namespace kl {

struct RemoteConfigFiles {
    std::filesystem::path operatorFile;  // the content's settings/remote-config.json
    std::filesystem::path overrideFile;  // empty: DataDirectory() / "remote-config.json"
    std::filesystem::path cacheFile;     // empty: DataDirectory() / "remote-config.cache.json"
};

class LocalRemoteConfig final : public RemoteConfig {
public:
    LocalRemoteConfig(RemoteConfigFiles files, const LocalServicesSettings& settings = {});

    Event<const ConfigResponse&>& FetchCompleted() override { return fetchCompleted_; }
    void FetchConfigs(const UserAttributes& user, const AppAttributes& app) override;
    const RemoteSettings& AppSettings() const override { return settings_; }
    void Pump(double unscaledNowSeconds) override { pump_.Pump(unscaledNowSeconds); }

    // Test hooks.
    void SetLatency(double seconds) { pump_.SetLatency(seconds); }
    void SetOffline(bool offline) { offline_ = offline; }
    const RemoteConfigFiles& Files() const { return files_; }

private:
    ConfigResponse Complete();
    std::optional<RemoteSettings> ReadFresh() const;
    std::optional<RemoteSettings> ReadCached() const;
    void KeepCopy(const RemoteSettings& fresh) const;

    RemoteConfigFiles files_;
    RequestPump pump_;
    bool offline_;
    RemoteSettings settings_;
    Event<const ConfigResponse&> fetchCompleted_;
};

}  // namespace kl
