#pragma once
// The requests and results of the game backend's five operations.
#include <optional>
#include <string>
#include <vector>

namespace kl {

// Which parts of a player's profile a reply fills in.
struct ProfileFields {
    bool displayName = false;
    bool locations = false;
};

struct PlayerLocation {
    std::optional<std::string> countryCode;  // two upper-case letters when known
};

struct PlayerProfile {
    std::string playerId;
    std::string displayName;               // empty unless asked for
    std::vector<PlayerLocation> locations; // empty unless asked for
};

struct SignInRequest {
    std::string customId;       // the device's identifier: a credential, never logged
    bool createPlayer = false;  // make a new player when no player has this identifier
};
struct SignInResult {
    std::string playerId;
    bool newlyCreated = false;
};

struct DisplayNameRequest {
    std::string displayName;
};
struct DisplayNameResult {
    std::string displayName;  // the name as the backend stored it
};

struct ProfileRequest {
    std::string playerId;
    ProfileFields fields;
};
struct ProfileResult {
    PlayerProfile profile;
};

struct StatisticValue {
    std::string name;
    int value = 0;
    std::optional<int> version;  // none: the current version
};
struct StatisticsRequest {
    std::vector<StatisticValue> statistics;
};
struct StatisticsResult {};

struct LeaderboardRequest {
    std::string statisticName;
    int startPosition = 0;
    int maxEntries = 10;
    ProfileFields fields;
    std::optional<int> version;  // none: the current version
};
struct LeaderboardEntry {
    int position = 0;  // 0 for the top
    std::string displayName;
    int value = 0;
    PlayerProfile profile;
};
struct LeaderboardResult {
    std::vector<LeaderboardEntry> entries;  // highest value first
    // The statistic the entries rank, as the request named it, so that a late answer can
    // be told from the one awaited; empty from a client that does not say.
    std::string statisticName;
};

}  // namespace kl
