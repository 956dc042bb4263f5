/*
 * Reads the settings file into a struct that already holds the defaults. Each helper looks up one
 * key and writes to its target only when the value passes its check, so an absent key changes
 * nothing and a bad one is logged and changes nothing either. Keys are independent: one bad value
 * does not stop the rest from being read.
 */
#include "sdk/services/LocalServicesSettings.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"

#include <system_error>

namespace kl {

namespace {

constexpr const char* kFile = "settings/services.json";

using Json = nlohmann::json;

void ReadFlag(const Json& json, const char* key, bool& into) {
    auto it = json.find(key);
    if (it == json.end()) return;
    if (it->is_boolean()) {
        into = it->get<bool>();
    } else {
        log::Error("{}: \"{}\" expects true or false, got {}", kFile, key, it->dump());
    }
}

void ReadNumber(const Json& json, const char* key, double low, double high, double& into) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // Both bounds are allowed, and whole numbers pass too: a countdown of 3 is read as 3.0. An
    // adFailureRate of 1.5 is above its limit of 1, so it is logged and 0.0 stays.
    if (it->is_number() && it->get<double>() >= low && it->get<double>() <= high) {
        into = it->get<double>();
    } else {
        log::Error("{}: \"{}\" expects a number from {} to {}, got {}", kFile, key, low, high, it->dump());
    }
}

void ReadByteCount(const Json& json, const char* key, std::uintmax_t& into) {
    auto it = json.find(key);
    if (it == json.end()) return;
    // The JSON library keeps a parsed whole number without a minus sign as unsigned, so -1 and
    // 1048576.0 both fail here, and 0 fails the second test.
    if (it->is_number_unsigned() && it->get<std::uintmax_t>() > 0) {
        into = it->get<std::uintmax_t>();
    } else {
        log::Error("{}: \"{}\" expects a whole number of bytes above 0, got {}", kFile, key, it->dump());
    }
}

void ReadConsent(const Json& json, ConsentState& into) {
    auto it = json.find("consent");
    if (it == json.end()) return;
    for (ConsentState state : {ConsentState::NotAsked, ConsentState::Granted, ConsentState::Denied}) {
        // Matching against ConsentStateName keeps reader and names in step. The match is exact, so
        // "Granted" is refused. The is_string test must come first, since get<std::string> throws
        // on another type.
        if (it->is_string() && it->get<std::string>() == ConsentStateName(state)) {
            into = state;
            return;
        }
    }
    log::Error("{}: \"consent\" expects \"granted\", \"denied\" or \"notAsked\", got {}", kFile, it->dump());
}

void ReadAdapter(const Json& json, AdvertisingAdapter& into) {
    auto it = json.find("advertisingAdapter");
    if (it == json.end()) return;
    // Comparing a JSON value with a text is simply false for a number or an object, so no type
    // test is needed before it.
    if (*it == "mobile") {
        into = AdvertisingAdapter::Mobile;
    } else if (*it == "web") {
        into = AdvertisingAdapter::Web;
    } else {
        log::Error("{}: \"advertisingAdapter\" expects \"mobile\" or \"web\", got {}", kFile, it->dump());
    }
}

}  // namespace

const char* ConsentStateName(ConsentState state) {
    switch (state) {
        case ConsentState::NotAsked: return "notAsked";
        case ConsentState::Granted: return "granted";
        case ConsentState::Denied: return "denied";
    }
    // Reached only by a value outside the enum.
    return "notAsked";
}

LocalServicesSettings ReadLocalServicesSettings(const std::filesystem::path& root) {
    LocalServicesSettings settings;
    std::error_code error;
    // Leaving the file out is allowed, so its absence is settled here without a log line.
    if (!std::filesystem::exists(root / kFile, error)) return settings;
    auto json = content::ReadJsonFile(root, kFile);
    if (!json) return settings;
    // Looking up a key in an array or a number finds nothing, so without this test such a file
    // would pass for one with every key left out, and nobody would be told.
    if (!json->is_object()) {
        log::Error("{}: expects an object", kFile);
        return settings;
    }
    // Upper limit in seconds shared by the three waits below.
    constexpr double kLongWait = 60.0;
    ReadNumber(*json, "latencySeconds", 0.0, kLongWait, settings.latencySeconds);
    ReadFlag(*json, "offline", settings.offline);
    ReadFlag(*json, "failCoreStart", settings.failCoreStart);
    ReadFlag(*json, "failSignIn", settings.failSignIn);
    ReadFlag(*json, "failConsentCheck", settings.failConsentCheck);
    ReadConsent(*json, settings.consent);
    ReadByteCount(*json, "analyticsFileMaxBytes", settings.analyticsFileMaxBytes);
    ReadNumber(*json, "adLoadLatencySeconds", 0.0, kLongWait, settings.adLoadLatencySeconds);
    ReadNumber(*json, "adFailureRate", 0.0, 1.0, settings.adFailureRate);
    ReadNumber(*json, "interstitialCountdownSeconds", 0.0, kLongWait, settings.interstitialCountdownSeconds);
    ReadAdapter(*json, settings.advertisingAdapter);
    return settings;
}

}  // namespace kl
