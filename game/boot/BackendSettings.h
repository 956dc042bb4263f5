#pragma once
// The local backend's settings file, content/settings/backend.json:
//   { "country": "FR", "latencySeconds": 0.05 }
// "country" is the player's two-letter country for the leaderboard's flags; left empty or
// out, the system locale's country is used.
#include "sdk/backend/LocalGameBackend.h"

#include <filesystem>

namespace kl {

// Settings from `root / settings/backend.json`. A missing or bad file, or a bad value, is
// logged with the file's name and leaves the defaults for what it spoils.
LocalBackendSettings ReadBackendSettings(const std::filesystem::path& root);

}  // namespace kl
