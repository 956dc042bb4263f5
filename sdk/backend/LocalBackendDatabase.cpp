/*
 * Stores players and their best scores, passing the values of each query as bound parameters.
 * Opening checks the file and then creates whatever tables are absent. FindPlayer turns a custom
 * identifier into the player id that the other methods take, and KeepBest numbers each improvement
 * so that Ranking can order ties.
 */
#include "sdk/backend/LocalBackendDatabase.h"

#include "sdk/backend/SecureRandom.h"

namespace kl {

namespace {

// Safe to run at every open, because existing tables are left as they are. The empty defaults let
// FindPlayer insert a player with only an id and a credential. The index follows the filter and
// sort order of Ranking.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players (
    id           TEXT PRIMARY KEY,
    credential   TEXT NOT NULL UNIQUE,
    display_name TEXT NOT NULL DEFAULT '',
    country      TEXT NOT NULL DEFAULT ''
);
CREATE TABLE IF NOT EXISTS statistics (
    player_id TEXT NOT NULL REFERENCES players (id),
    name      TEXT NOT NULL,
    value     INTEGER NOT NULL,
    reached   INTEGER NOT NULL,
    PRIMARY KEY (player_id, name)
);
CREATE INDEX IF NOT EXISTS statistics_by_rank ON statistics (name, value DESC, reached);
)sql";

constexpr std::size_t kPlayerIdBytes = 8;

// Expects id, display name and country as columns 0 to 2, so the selects in Player and Ranking
// must keep that order.
StoredPlayer ReadPlayer(const SqliteStatement& row) {
    return StoredPlayer{row.Text(0), row.Text(1), row.Text(2)};
}

}  // namespace

LocalBackendDatabase::LocalBackendDatabase(const std::filesystem::path& file) : db_(file) {
    // The check comes before the schema, so a damaged file is reported before anything is written
    // to it.
    db_.CheckIntact();
    db_.Execute(kSchema);
}

std::optional<FoundPlayer> LocalBackendDatabase::FindPlayer(const std::string& customId,
                                                             bool create) {
    std::string credential = Sha256Hex(customId);
    auto find = db_.Prepare("SELECT id FROM players WHERE credential = ?1");
    find.Bind(1, credential);
    if (find.Step()) return FoundPlayer{find.Text(0), false};
    if (!create) return std::nullopt;

    // The id is random rather than derived from the identifier, so showing it in a profile reveals
    // nothing about the credential.
    std::string id = RandomHex(kPlayerIdBytes);
    auto insert = db_.Prepare("INSERT INTO players (id, credential) VALUES (?1, ?2)");
    insert.Bind(1, id).Bind(2, credential).Run();
    return FoundPlayer{id, true};
}

std::optional<StoredPlayer> LocalBackendDatabase::Player(const std::string& playerId) {
    auto select = db_.Prepare("SELECT id, display_name, country FROM players WHERE id = ?1");
    select.Bind(1, playerId);
    if (!select.Step()) return std::nullopt;
    return ReadPlayer(select);
}

// An unknown id updates no row and raises no error; ServeDisplayName reads the player back to
// notice that.
void LocalBackendDatabase::SetDisplayName(const std::string& playerId, const std::string& name) {
    db_.Prepare("UPDATE players SET display_name = ?2 WHERE id = ?1")
        .Bind(1, playerId)
        .Bind(2, name)
        .Run();
}

void LocalBackendDatabase::SetCountry(const std::string& playerId, const std::string& country) {
    db_.Prepare("UPDATE players SET country = ?2 WHERE id = ?1")
        .Bind(1, playerId)
        .Bind(2, country)
        .Run();
}

// One statement inserts or updates. With 500 stored at `reached` 4 and 9 the highest number in the
// table, submitting 300 or 500 changes nothing, while 700 stores 700 with 10. The first row of an
// empty table gets 1.
void LocalBackendDatabase::KeepBest(const std::string& playerId, const std::string& statistic,
                                    std::int64_t value) {
    // `reached` orders ties: it only moves when the value improves.
    db_.Prepare(R"sql(
        INSERT INTO statistics (player_id, name, value, reached)
        VALUES (?1, ?2, ?3, (SELECT coalesce(max(reached), 0) + 1 FROM statistics))
        ON CONFLICT (player_id, name) DO UPDATE SET
            reached = CASE WHEN excluded.value > value THEN excluded.reached ELSE reached END,
            value = max(value, excluded.value))sql")
        .Bind(1, playerId)
        .Bind(2, statistic)
        .Bind(3, value)
        .Run();
}

// `start` counts from 0: start 20 and count 10 give the 21st to 30th scores, and a start past the
// end gives an empty list. SQLite takes a negative limit as no limit, so callers check the range
// first.
std::vector<StoredScore> LocalBackendDatabase::Ranking(const std::string& statistic, int start,
                                                       int count) {
    auto select = db_.Prepare(R"sql(
        SELECT p.id, p.display_name, p.country, s.value
        FROM statistics AS s JOIN players AS p ON p.id = s.player_id
        WHERE s.name = ?1
        ORDER BY s.value DESC, s.reached ASC
        LIMIT ?2 OFFSET ?3)sql");
    select.Bind(1, statistic).Bind(2, std::int64_t{count}).Bind(3, std::int64_t{start});
    std::vector<StoredScore> ranking;
    while (select.Step()) ranking.push_back(StoredScore{ReadPlayer(select), select.Int(3)});
    return ranking;
}

}  // namespace kl
