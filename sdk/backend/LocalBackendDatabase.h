#pragma once
// The local backend's tables in SQLite: players with their display names and countries, and
// each player's best value of every statistic. Players are found by a SHA-256 digest of
// their custom identifier, so the file holds no credential. Throws SqliteError when SQLite
// fails; a damaged one when the file is not a database or fails SQLite's quick check.
#include "sdk/backend/SqliteDatabase.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kl {

struct StoredPlayer {
    std::string id;
    std::string displayName;
    std::string country;  // empty when unknown
};

struct StoredScore {
    StoredPlayer player;
    std::int64_t value = 0;
};

struct FoundPlayer {
    std::string id;
    bool created = false;
};

class LocalBackendDatabase {
public:
    explicit LocalBackendDatabase(const std::filesystem::path& file);

    // The player who signs in with `customId`; made when new and `create` allows it.
    std::optional<FoundPlayer> FindPlayer(const std::string& customId, bool create);
    std::optional<StoredPlayer> Player(const std::string& playerId);
    void SetDisplayName(const std::string& playerId, const std::string& name);
    void SetCountry(const std::string& playerId, const std::string& country);

    // Keeps the higher of the stored value and `value`.
    void KeepBest(const std::string& playerId, const std::string& statistic, std::int64_t value);
    // Highest value first; of equal values, the one reached first.
    std::vector<StoredScore> Ranking(const std::string& statistic, int start, int count);

private:
    SqliteDatabase db_;
};

}  // namespace kl
