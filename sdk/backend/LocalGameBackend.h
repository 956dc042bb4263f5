#pragma once
// The game backend, run in the game's own process: the default client. It keeps players,
// display names, countries and each player's best value of every statistic in an SQLite
// file in the user's data directory, and answers after a small latency so that results
// arrive on a later frame, as they would over a network.
//
// Sign-in records the player's country from the settings; without one, from the system
// locale. Display names follow DisplayNameRules.h. A statistic keeps each player's best
// (highest) value. Test hooks: the latency, a forced failure per operation, and an offline
// mode in which every request, sign-in first of all, fails as unreachable.
#include "sdk/backend/GameBackendClient.h"
#include "sdk/backend/RequestPump.h"

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace kl {

class LocalBackendDatabase;

struct LocalBackendSettings {
    std::filesystem::path databaseFile;  // empty: DataDirectory() / "backend.sqlite3"
    std::string country;                 // two letters; empty: the system locale's country
    double latencySeconds = 0.05;
};

class LocalGameBackend final : public GameBackendClient {
public:
    explicit LocalGameBackend(LocalBackendSettings settings = {});
    ~LocalGameBackend() override;

    void SignIn(const SignInRequest& request, BackendSuccess<SignInResult> onSuccess,
                BackendFailure onFailure) override;
    void UpdateDisplayName(const DisplayNameRequest& request,
                           BackendSuccess<DisplayNameResult> onSuccess,
                           BackendFailure onFailure) override;
    void GetProfile(const ProfileRequest& request, BackendSuccess<ProfileResult> onSuccess,
                    BackendFailure onFailure) override;
    void UpdateStatistics(const StatisticsRequest& request,
                          BackendSuccess<StatisticsResult> onSuccess,
                          BackendFailure onFailure) override;
    void GetLeaderboard(const LeaderboardRequest& request,
                        BackendSuccess<LeaderboardResult> onSuccess,
                        BackendFailure onFailure) override;
    void Pump(double unscaledNowSeconds) override;

    // Test hooks.
    void SetLatency(double seconds) { pump_.SetLatency(seconds); }
    void SetForcedFailure(BackendOperation operation, bool fail);
    void SetOffline(bool offline) { offline_ = offline; }

    const std::string& Country() const { return country_; }
    std::size_t PendingRequests() const { return pump_.Pending(); }

private:
    template <class Result>
    struct Outcome;

    template <class Request, class Result>
    void Submit(BackendOperation operation, const Request& request,
                Outcome<Result> (LocalGameBackend::*serve)(const Request&),
                BackendSuccess<Result> onSuccess, BackendFailure onFailure);
    std::optional<BackendError> Refusal(BackendOperation operation) const;
    std::optional<BackendError> Interference(BackendOperation operation) const;

    Outcome<SignInResult> ServeSignIn(const SignInRequest& request);
    Outcome<DisplayNameResult> ServeDisplayName(const DisplayNameRequest& request);
    Outcome<ProfileResult> ServeProfile(const ProfileRequest& request);
    Outcome<StatisticsResult> ServeStatistics(const StatisticsRequest& request);
    Outcome<LeaderboardResult> ServeLeaderboard(const LeaderboardRequest& request);

    std::filesystem::path databaseFile_;
    std::unique_ptr<LocalBackendDatabase> database_;  // none when the file cannot be opened
    std::string country_;
    RequestPump pump_;
    std::optional<std::string> signedInPlayer_;
    std::array<bool, 5> forcedFailures_{};
    bool offline_ = false;
};

}  // namespace kl
