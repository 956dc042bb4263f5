/*
 * Answers each fetch from the best source at hand: the fresh file, then the kept copy, then empty
 * settings. FetchConfigs only queues the work; when the pump runs it, Complete replaces settings_
 * first and the event is raised after, so handlers already read the new values. A fresh read also
 * rewrites the copy that a later failed or offline fetch falls back on.
 */
#include "sdk/services/LocalRemoteConfig.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SafeFile.h"

#include <exception>
#include <system_error>
#include <utility>

namespace kl {

namespace {

bool Exists(const std::filesystem::path& file) {
    // The error_code overload makes a file system error count as absent instead of throwing out of
    // a fetch.
    std::error_code error;
    return std::filesystem::exists(file, error);
}

}  // namespace

const char* ConfigOriginName(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default: return "default";
        case ConfigOrigin::Cached: return "cached";
        case ConfigOrigin::Remote: return "remote";
    }
    return "default";
}

LocalRemoteConfig::LocalRemoteConfig(RemoteConfigFiles files, const LocalServicesSettings& settings)
    : files_(std::move(files)), pump_(settings.latencySeconds), offline_(settings.offline) {
    if (files_.overrideFile.empty()) files_.overrideFile = DataDirectory() / "remote-config.json";
    if (files_.cacheFile.empty()) files_.cacheFile = DataDirectory() / "remote-config.cache.json";
}

void LocalRemoteConfig::FetchConfigs(const UserAttributes&, const AppAttributes&) {
    pump_.Post([this] {
        ConfigResponse response = Complete();
        fetchCompleted_.Raise(response);
    });
}

ConfigResponse LocalRemoteConfig::Complete() {
    // The offline flag is read when the fetch completes, so a change made after FetchConfigs still
    // counts.
    if (auto fresh = offline_ ? std::nullopt : ReadFresh()) {
        // The copy must be written before the next line moves the values away.
        KeepCopy(*fresh);
        settings_ = std::move(*fresh);
        return {ConfigOrigin::Remote, ConfigRequestStatus::Success};
    }
    if (auto cached = ReadCached()) {
        settings_ = std::move(*cached);
        return {ConfigOrigin::Cached, ConfigRequestStatus::Failed};
    }
    // Values from an earlier fetch do not survive here: callers see their own fallbacks again.
    settings_ = RemoteSettings();
    return {ConfigOrigin::Default, ConfigRequestStatus::Failed};
}

std::optional<RemoteSettings> LocalRemoteConfig::ReadFresh() const {
    // The override replaces the operator's file whole, with no merging by key. If it exists but
    // cannot be read, the fetch goes on to the kept copy, not to the operator's file.
    const auto& file = Exists(files_.overrideFile) ? files_.overrideFile : files_.operatorFile;
    auto json = content::ReadJsonObject(file, "remote configuration");
    if (!json) return std::nullopt;
    return RemoteSettings(std::move(*json), file.string());
}

std::optional<RemoteSettings> LocalRemoteConfig::ReadCached() const {
    if (!Exists(files_.cacheFile)) return std::nullopt;
    auto json = content::ReadJsonObject(files_.cacheFile, "kept remote configuration");
    if (json) return RemoteSettings(std::move(*json), files_.cacheFile.string());
    try {
        // Once moved, the bad copy no longer meets the next fetch, which then finds none and
        // returns quietly above.
        auto aside = MoveAside(files_.cacheFile);
        log::Error("kept remote configuration {}: moved aside as {}", files_.cacheFile.string(),
                   aside.string());
    } catch (const std::exception& fault) {
        log::Error("kept remote configuration {}: cannot be moved aside: {}",
                   files_.cacheFile.string(), fault.what());
    }
    return std::nullopt;
}

void LocalRemoteConfig::KeepCopy(const RemoteSettings& fresh) const {
    try {
        WriteFileAtomically(files_.cacheFile, fresh.Values().dump(2) + "\n");
    } catch (const std::exception& fault) {
        // A failed write costs only the copy; the fetch still succeeds with its fresh values.
        log::Error("kept remote configuration {}: cannot be written: {}", files_.cacheFile.string(),
                   fault.what());
    }
}

}  // namespace kl
