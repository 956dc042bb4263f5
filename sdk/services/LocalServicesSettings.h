#pragma once
// The settings of the services that run in the game's own process, from the settings file
// content/settings/services.json (every key may be left out):
//   { "latencySeconds": 0.05, "offline": false,
//     "failCoreStart": false, "failSignIn": false, "failConsentCheck": false,
//     "consent": "notAsked",                     // "granted", "denied" or "notAsked"
//     "analyticsFileMaxBytes": 1048576,
//     "adLoadLatencySeconds": 0.5, "adFailureRate": 0.0, "interstitialCountdownSeconds": 3,
//     "advertisingAdapter": "mobile" }                 // or "web": the portal's adapter
// "offline" makes every call that would reach a network fail as unreachable, and the remote
// configuration fall back to its cached copy. The failure switches let the failure paths
// be seen in the running game: "failCoreStart" fails the first start of the services core,
// the other two fail every sign-in and every consent check.
#include <cstdint>
#include <filesystem>

namespace kl {

enum class ConsentState { NotAsked, Granted, Denied };

// Which advertising adapter the game runs: the mobile one unless the settings say web.
enum class AdvertisingAdapter { Mobile, Web };

struct LocalServicesSettings {
    double latencySeconds = 0.05;
    bool offline = false;
    bool failCoreStart = false;
    bool failSignIn = false;
    bool failConsentCheck = false;
    ConsentState consent = ConsentState::NotAsked;
    std::uintmax_t analyticsFileMaxBytes = 1024 * 1024;
    double adLoadLatencySeconds = 0.5;
    double adFailureRate = 0.0;  // 0 to 1: the share of advert loads that fail
    double interstitialCountdownSeconds = 3.0;
    AdvertisingAdapter advertisingAdapter = AdvertisingAdapter::Mobile;
};

// Settings from `root / settings/services.json`. A missing file leaves the defaults; a bad
// file or value is logged with the file's name and leaves the default for what it spoils.
LocalServicesSettings ReadLocalServicesSettings(const std::filesystem::path& root);

const char* ConsentStateName(ConsentState state);

}  // namespace kl
