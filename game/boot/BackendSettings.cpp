/*
 * Reads the local backend's settings from JSON over a set of defaults. Each key is checked by
 * itself, so a bad country is logged and skipped without losing a good latency, and the caller
 * gets usable settings in every case.
 */
#include "game/boot/BackendSettings.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"

#include <cctype>

namespace kl {

namespace {

constexpr const char* kFile = "settings/backend.json";

// "FR" passes, "fr" and "FRA" do not. The casts matter because isupper is undefined for negative
// char values.
bool IsCountryCode(const std::string& code) {
    return code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) &&
           std::isupper(static_cast<unsigned char>(code[1]));
}

}  // namespace

LocalBackendSettings ReadBackendSettings(const std::filesystem::path& root) {
    LocalBackendSettings settings;
    auto json = content::ReadJsonFile(root, kFile);
    if (!json) return settings;
    if (!json->is_object()) {
        log::Error("{}: expects an object", kFile);
        return settings;
    }
    if (auto country = json->find("country"); country != json->end()) {
        // The type is tested first, since converting a non-string would throw. An empty string is
        // accepted as it stands.
        if (country->is_string() && (country->get<std::string>().empty() || IsCountryCode(*country))) {
            settings.country = country->get<std::string>();
        } else {
            log::Error("{}: \"country\" expects two capital letters such as \"FR\", got {}; using the system's",
                       kFile, country->dump());
        }
    }
    if (auto latency = json->find("latencySeconds"); latency != json->end()) {
        // Zero is allowed and means no delay; a negative number or a string such as "0.05" keeps
        // the default.
        if (latency->is_number() && latency->get<double>() >= 0) {
            settings.latencySeconds = latency->get<double>();
        } else {
            log::Error("{}: \"latencySeconds\" expects a number of seconds, got {}", kFile, latency->dump());
        }
    }
    return settings;
}

}  // namespace kl
