#pragma once
// A local backend database in which other players have already played: each player is a
// device of its own, with its own country, name and time on one stage, submitted and
// confirmed the way the game does it.
#include "tests/game/online/OnlineSession.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace kl {

struct SeededPlayer {
    std::string device;
    std::string name;
    std::string country;
    float seconds = 0;
};

inline void SeedLeaderboard(const std::filesystem::path& folder, int stage, const std::vector<SeededPlayer>& players) {
    for (const SeededPlayer& player : players) {
        OnlineSession session(OnlineSessionSettings{folder / (player.device + ".store.json"),
                                                    LocalBackendSettings{folder / "backend.sqlite3", player.country, 0.0},
                                                    player.device});
        if (!session.SignIn()) throw std::runtime_error("seeding: " + player.device + " does not sign in");
        session.Login().UpdateDisplayName(player.name);
        bool confirmed = false;
        session.Login().OnSendLeaderboardSuccess.Add([&](const StatisticsResult&) { confirmed = true; });
        session.Login().SendLeaderboard(stage, player.seconds);
        if (!session.StepUntil([&] { return confirmed && session.Backend().PendingRequests() == 0; }))
            throw std::runtime_error("seeding: the time of " + player.device + " is not confirmed");
    }
}

// Twelve players from six countries, 9.80 s to 26.30 s.
inline std::vector<SeededPlayer> TwelvePlayers() {
    const char* countries[] = {"JP", "DE", "BR", "US", "KR", "GB"};
    const char* names[] = {"Hana", "Lukas", "Beatriz", "Mia", "Bartholomew Featherstone", "Oliver",
                           "Wolfeschlegelsteinhausen", "Greta", "Caio", "Ethan", "Minji", "Amelia"};
    std::vector<SeededPlayer> players;
    for (int i = 0; i < 12; ++i) {
        players.push_back({"device-" + std::to_string(i), names[i], countries[i % 6], 9.8f + 1.5f * static_cast<float>((i * 5) % 12)});
    }
    return players;
}

}  // namespace kl
