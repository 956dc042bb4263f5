/*
 * Answers backend requests from a local database with the timing of a remote service. Each request
 * goes through Submit, which decides refusals at once and posts a delivery to the pump. When Pump
 * runs that delivery, it checks Interference, calls the matching Serve method and passes the
 * outcome to the success or the failure handler. A served sign-in sets signedInPlayer_, which
 * Refusal requires for the other operations, so the Serve methods can use it, and database_ too,
 * without checking again.
 */
#include "sdk/backend/LocalGameBackend.h"

#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/SafeFile.h"
#include "sdk/backend/DisplayNameRules.h"
#include "sdk/backend/LocalBackendDatabase.h"
#include "sdk/backend/LocaleCountry.h"

#include <exception>
#include <utility>
#include <variant>

namespace kl {

// What a Serve method returns: either its result or an error. The constructors are implicit, so a
// method can return either one directly.
template <class Result>
struct LocalGameBackend::Outcome {
    Outcome(Result result) : value(std::move(result)) {}
    Outcome(BackendError error) : value(std::move(error)) {}
    std::variant<Result, BackendError> value;
};

namespace {

// The error text in ServeLeaderboard spells this number out, so the two must change together.
constexpr int kMaxLeaderboardEntries = 100;

std::filesystem::path DatabaseFile(const std::filesystem::path& setting) {
    return setting.empty() ? DataDirectory() / "backend.sqlite3" : setting;
}

// Renames a damaged database aside with its journal files: SQLite would otherwise replay an
// old journal into the fresh database. Returns the new name of the database.
std::filesystem::path MoveDatabaseAside(const std::filesystem::path& file) {
    const std::filesystem::path aside = MoveAside(file);
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        // The suffix goes on both names, so "backend.sqlite3-wal" becomes the aside name plus
        // "-wal" and still matches the database it belongs to.
        const std::filesystem::path companion = file.string() + suffix;
        // With an error code these filesystem calls report trouble without throwing, and a
        // companion that does not exist is skipped.
        std::error_code error;
        if (std::filesystem::exists(companion, error)) {
            std::filesystem::rename(companion, aside.string() + suffix, error);
        }
    }
    return aside;
}

// Reports failure as null rather than by throwing, so the backend can still be constructed;
// Interference then fails each request with ServiceFault. Only a damaged file is replaced.
std::unique_ptr<LocalBackendDatabase> OpenDatabase(const std::filesystem::path& file) {
    try {
        return std::make_unique<LocalBackendDatabase>(file);
    } catch (const SqliteError& error) {
        if (!error.Damaged()) {
            // Not ours to discard (a file with other tables, a directory without rights): it
            // stays as it is and every request fails until it is repaired or removed.
            log::Error("local backend database {}: {}; backend requests will fail", file.string(),
                       error.what());
            return nullptr;
        }
        // Moving the file or opening the fresh one can throw as well. The catch clauses below do
        // not cover exceptions thrown inside this handler, so without its own try they would
        // escape the constructor.
        try {
            const std::filesystem::path aside = MoveDatabaseAside(file);
            log::Error("local backend database {}: {}; kept it as {} and started a fresh one",
                       file.string(), error.what(), aside.string());
            return std::make_unique<LocalBackendDatabase>(file);
        } catch (const std::exception& again) {
            log::Error("local backend database {}: {}, and no fresh one could be started ({}); "
                       "backend requests will fail", file.string(), error.what(), again.what());
            return nullptr;
        }
    } catch (const std::exception& error) {
        log::Error("local backend database {}: {}; backend requests will fail", file.string(), error.what());
        return nullptr;
    }
}

// Gives a valid country code or an empty string. A malformed setting does not fall back to the
// locale: "us" logs a warning and leaves players without a country.
std::string SettledCountry(const std::string& setting) {
    if (setting.empty()) return CountryFromLocale(SystemLocaleName());
    if (IsCountryCode(setting)) return setting;
    log::Warn("local backend: country setting \"{}\" is not two upper-case letters; players get "
              "no country",
              setting);
    return {};
}

// The operation's number is its place in forcedFailures_, which has 5 elements, so a further
// operation needs a larger array.
std::size_t Index(BackendOperation operation) { return static_cast<std::size_t>(operation); }

BackendError Unreachable(BackendOperation operation) {
    return MakeBackendError(operation, BackendErrorKind::Unreachable,
                            "the backend cannot be reached");
}

BackendError Invalid(BackendOperation operation, std::string message) {
    return MakeBackendError(operation, BackendErrorKind::InvalidRequest, std::move(message));
}

// None when the version is acceptable. An absent version and 0 both mean the current one; 3, for
// instance, is refused as InvalidRequest.
std::optional<BackendError> VersionProblem(BackendOperation operation,
                                           const std::optional<int>& version) {
    if (!version || *version == 0) return std::nullopt;
    return Invalid(operation, "only the current version of a statistic is kept");
}

// The id is filled in whatever `fields` asks for. An unknown country gives an empty location list,
// not a location with a blank code.
PlayerProfile ProfileOf(const StoredPlayer& player, const ProfileFields& fields) {
    PlayerProfile profile;
    profile.playerId = player.id;
    if (fields.displayName) profile.displayName = player.displayName;
    if (fields.locations && !player.country.empty()) {
        profile.locations.push_back(PlayerLocation{player.country});
    }
    return profile;
}

}  // namespace

// Members are initialised in the order the class declares them, so databaseFile_ must stay
// declared before database_, whose initialiser reads it.
LocalGameBackend::LocalGameBackend(LocalBackendSettings settings)
    : databaseFile_(DatabaseFile(settings.databaseFile)),
      database_(OpenDatabase(databaseFile_)),
      country_(SettledCountry(settings.country)),
      pump_(settings.latencySeconds) {}

// Defined here because the header only forward-declares LocalBackendDatabase, and unique_ptr needs
// the complete type to delete it.
LocalGameBackend::~LocalGameBackend() = default;

// Looked up when a request is served, so it also affects requests already waiting, and it lasts
// until it is set back to false.
void LocalGameBackend::SetForcedFailure(BackendOperation operation, bool fail) {
    forcedFailures_[Index(operation)] = fail;
}

void LocalGameBackend::Pump(double unscaledNowSeconds) { pump_.Pump(unscaledNowSeconds); }

// A refusal is decided now, as a client without a session or a network would; everything
// else is decided when the request is served, on a later pump.
template <class Request, class Result>
void LocalGameBackend::Submit(BackendOperation operation, const Request& request,
                              Outcome<Result> (LocalGameBackend::*serve)(const Request&),
                              BackendSuccess<Result> onSuccess, BackendFailure onFailure) {
    // The request is copied, since the caller's object may be gone by the time this runs. Refusal
    // is evaluated in the capture list, which means during the call itself. Capturing `this` is
    // sound because the waiting deliveries belong to pump_, a member of this object.
    pump_.Post([this, operation, request, serve, refusal = Refusal(operation),
                onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)] {
        // Optional because Outcome has no default constructor and is filled in one of the branches
        // below.
        std::optional<Outcome<Result>> outcome;
        // A refusal from the time of the call wins, and Interference is asked only when there was
        // none. Either one keeps the Serve method from running.
        if (auto problem = refusal ? refusal : Interference(operation)) {
            outcome.emplace(std::move(*problem));
        } else {
            // An exception becomes a ServiceFault, so the caller still gets an answer and the
            // other deliveries due in this pump still run.
            try {
                outcome.emplace((this->*serve)(request));
            } catch (const std::exception& error) {
                // A file that opens yet does not hold the tables this backend expects.
                log::Error("local backend database {}: {}", databaseFile_.string(),
                           error.what());
                outcome.emplace(MakeBackendError(operation, BackendErrorKind::ServiceFault,
                                                 "the backend's database failed",
                                                 error.what()));
            }
        }
        // The handlers run outside the try, so an exception from one of them is not mistaken for a
        // database failure. An empty handler is skipped, since calling an empty std::function
        // throws.
        if (auto* result = std::get_if<Result>(&outcome->value)) {
            if (onSuccess) onSuccess(*result);
        } else if (onFailure) {
            onFailure(std::get<BackendError>(outcome->value));
        }
    });
}

// A call made while offline never reaches the backend, even when the network is back by
// the time its result would be due; one in flight when the network goes fails as well.
std::optional<BackendError> LocalGameBackend::Refusal(BackendOperation operation) const {
    // Sign-in is exempt because it is what creates the session. Other calls are refused until a
    // sign-in has been served, not merely posted: a GetProfile made right after SignIn, before any
    // pump, fails. This test precedes the offline one, so such a call reports NotSignedIn even
    // when offline.
    if (operation != BackendOperation::SignIn && !signedInPlayer_) {
        return MakeBackendError(operation, BackendErrorKind::NotSignedIn,
                                "the client must sign in first");
    }
    if (offline_) return Unreachable(operation);
    return std::nullopt;
}

// Judges the state at the time of serving, unlike Refusal. When several causes apply, offline is
// reported before a forced failure, and that before a missing database.
std::optional<BackendError> LocalGameBackend::Interference(BackendOperation operation) const {
    if (offline_) return Unreachable(operation);
    if (forcedFailures_[Index(operation)]) {
        return MakeBackendError(operation, BackendErrorKind::ForcedFailure,
                                "this operation was set to fail");
    }
    // The Serve methods dereference database_ unchecked and depend on this test.
    if (!database_) {
        return MakeBackendError(operation, BackendErrorKind::ServiceFault,
                                "the backend's database is not available");
    }
    return std::nullopt;
}

void LocalGameBackend::SignIn(const SignInRequest& request, BackendSuccess<SignInResult> onSuccess,
                              BackendFailure onFailure) {
    // The operation and the Serve method must belong together: the operation selects the forced
    // failure and labels the errors made in Submit, while the method does the work.
    Submit(BackendOperation::SignIn, request, &LocalGameBackend::ServeSignIn, std::move(onSuccess),
           std::move(onFailure));
}

void LocalGameBackend::UpdateDisplayName(const DisplayNameRequest& request,
                                         BackendSuccess<DisplayNameResult> onSuccess,
                                         BackendFailure onFailure) {
    Submit(BackendOperation::UpdateDisplayName, request, &LocalGameBackend::ServeDisplayName,
           std::move(onSuccess), std::move(onFailure));
}

void LocalGameBackend::GetProfile(const ProfileRequest& request,
                                  BackendSuccess<ProfileResult> onSuccess,
                                  BackendFailure onFailure) {
    Submit(BackendOperation::GetProfile, request, &LocalGameBackend::ServeProfile,
           std::move(onSuccess), std::move(onFailure));
}

void LocalGameBackend::UpdateStatistics(const StatisticsRequest& request,
                                        BackendSuccess<StatisticsResult> onSuccess,
                                        BackendFailure onFailure) {
    Submit(BackendOperation::UpdateStatistics, request, &LocalGameBackend::ServeStatistics,
           std::move(onSuccess), std::move(onFailure));
}

void LocalGameBackend::GetLeaderboard(const LeaderboardRequest& request,
                                      BackendSuccess<LeaderboardResult> onSuccess,
                                      BackendFailure onFailure) {
    Submit(BackendOperation::GetLeaderboard, request, &LocalGameBackend::ServeLeaderboard,
           std::move(onSuccess), std::move(onFailure));
}

auto LocalGameBackend::ServeSignIn(const SignInRequest& request) -> Outcome<SignInResult> {
    constexpr auto op = BackendOperation::SignIn;
    // Every client sending an empty identifier would otherwise share one player, as equal
    // identifiers have equal digests.
    if (request.customId.empty()) return Invalid(op, "the custom identifier is empty");
    auto player = database_->FindPlayer(request.customId, request.createPlayer);
    if (!player) {
        return MakeBackendError(op, BackendErrorKind::PlayerNotFound,
                                "no player signs in with this identifier");
    }
    // Written at each sign-in, so a changed setting replaces the stored country, while an empty
    // one leaves it alone.
    if (!country_.empty()) database_->SetCountry(player->id, country_);
    // Set after the database work, so a sign-in that fails or throws leaves an earlier session in
    // place. A later successful one switches the player.
    signedInPlayer_ = player->id;
    return SignInResult{player->id, player->created};
}

auto LocalGameBackend::ServeDisplayName(const DisplayNameRequest& request)
    -> Outcome<DisplayNameResult> {
    // Checked before the write, so a rejected name leaves the stored one unchanged.
    if (auto problem = DisplayNameProblem(request.displayName)) {
        return MakeBackendError(BackendOperation::UpdateDisplayName,
                                BackendErrorKind::InvalidDisplayName, *problem);
    }
    database_->SetDisplayName(*signedInPlayer_, request.displayName);
    // The player's row can only be gone when the file was changed behind the game's back.
    auto player = database_->Player(*signedInPlayer_);
    if (!player) {
        return MakeBackendError(BackendOperation::UpdateDisplayName, BackendErrorKind::PlayerNotFound,
                                "the signed-in player is no longer in the database");
    }
    return DisplayNameResult{player->displayName};
}

// Looks up whichever player the request names, not just the one signed in.
auto LocalGameBackend::ServeProfile(const ProfileRequest& request) -> Outcome<ProfileResult> {
    auto player = database_->Player(request.playerId);
    if (!player) {
        return MakeBackendError(BackendOperation::GetProfile, BackendErrorKind::PlayerNotFound,
                                "no player has this id");
    }
    return ProfileResult{ProfileOf(*player, request.fields)};
}

auto LocalGameBackend::ServeStatistics(const StatisticsRequest& request)
    -> Outcome<StatisticsResult> {
    constexpr auto op = BackendOperation::UpdateStatistics;
    if (request.statistics.empty()) return Invalid(op, "the request holds no statistic");
    // The whole request is checked before the first write: if the third of three statistics has no
    // name, none of them is stored.
    for (const auto& statistic : request.statistics) {
        if (statistic.name.empty()) return Invalid(op, "a statistic has no name");
        if (auto problem = VersionProblem(op, statistic.version)) return *problem;
    }
    // A name that appears twice in a request ends up with the higher of its values, because
    // KeepBest handles each entry in turn.
    for (const auto& statistic : request.statistics) {
        database_->KeepBest(*signedInPlayer_, statistic.name, statistic.value);
    }
    return StatisticsResult{};
}

auto LocalGameBackend::ServeLeaderboard(const LeaderboardRequest& request)
    -> Outcome<LeaderboardResult> {
    constexpr auto op = BackendOperation::GetLeaderboard;
    if (request.statisticName.empty()) return Invalid(op, "the statistic has no name");
    // Both bounds are checked before Ranking puts them into the query, where a negative limit
    // would return every row.
    if (request.startPosition < 0) return Invalid(op, "the start position is negative");
    if (request.maxEntries < 1 || request.maxEntries > kMaxLeaderboardEntries) {
        return Invalid(op, "a leaderboard request asks for 1 to 100 entries");
    }
    if (auto problem = VersionProblem(op, request.version)) return *problem;

    LeaderboardResult result;
    result.statisticName = request.statisticName;
    // Positions count from 0 and continue from the requested start: a start of 20 numbers the
    // entries 20, 21, 22. Equal values still get different positions, in the order Ranking returns
    // them. A statistic without scores gives a successful result with no entries.
    int position = request.startPosition;
    for (auto& score :
         database_->Ranking(request.statisticName, request.startPosition, request.maxEntries)) {
        result.entries.push_back(LeaderboardEntry{position++, score.player.displayName,
                                                  static_cast<int>(score.value),
                                                  ProfileOf(score.player, request.fields)});
    }
    return result;
}

}  // namespace kl
