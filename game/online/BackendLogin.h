#pragma once
// The scene's one link to the game backend. At creation it makes sure the player has a
// display name on the device; on its first frame it signs the device in, then pushes the
// name and learns the player's country. The screens rename the player, submit stage times
// and fetch stage leaderboards through it, and hear the outcomes through its events.
// Failures go to the log only and are dropped: nothing is retried and no event is raised.
//
// Needs the run time's store and the game's services (GameServices.h: backend client,
// random source, device identity), which OnlineServices.h joins.
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "sdk/backend/GameBackendClient.h"

#include <optional>
#include <string>

namespace kl {

class BackendLogin : public Component {
public:
    // The component itself, from its creation step on.
    static BackendLogin* Instance() { return instance_; }

    const std::string& PlayerDisplayName() const { return playerDisplayName_; }
    // The backend's identifier of the player; none until a sign-in succeeds.
    const std::optional<std::string>& PlayerId() const { return playerId_; }
    // The player's country, two upper-case letters; empty until the profile gives one.
    const std::string& Location() const { return location_; }
    int MaxLeaderboardPlayerCount() const { return maxLeaderboardPlayerCount_; }

    Event<const std::string&> OnPlayerDisplayNameUpdated;
    Event<const StatisticsResult&> OnSendLeaderboardSuccess;
    Event<const LeaderboardResult&> OnGetLeaderboardCallback;

    // Makes `name` the display name here at once, and on the backend when it agrees.
    void UpdateDisplayName(std::string name);
    // Submits a completion time when it lies strictly between 0.8 s and 999 s.
    void SendLeaderboard(int stage, float time);
    // Fetches the top of the stage's leaderboard.
    void GetLeaderboard(int stage);

    // "StageCompletionTime_7" for stage 7.
    static std::string StatisticName(int stage);
    // The leaderboard value of a time: seconds times -100 in single precision, truncated
    // toward zero; none outside the submission window.
    static std::optional<int> EncodeTime(float time);
    // The time in seconds a leaderboard value stands for: |value| / 100. A value beyond any
    // time that can be submitted (the most negative int among them, whose absolute value an
    // int cannot hold) stands for the longest time, 999 s.
    static float DecodeTime(int value);

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    void SettleDisplayName();
    void GetPlayerProfile();

    void OnLoginSuccess(const SignInResult& result);
    void OnLoginFailure(const BackendError& error);
    void OnUpdateDisplayNameSuccess(const DisplayNameResult& result);
    void OnUpdateDisplayNameFailed(const BackendError& error);
    void OnGetPlayerProfile(const ProfileResult& result);
    void OnGetPlayerProfileFailed(const BackendError& error);
    void SendLeaderboardSuccess(const StatisticsResult& result);
    void SendLeaderboardFailed(const BackendError& error);
    void OnGetLeaderboard(const LeaderboardResult& result);
    void OnErrorLeaderboard(const BackendError& error);

    GameBackendClient& Client() const;

    static BackendLogin* instance_;

    std::string playerDisplayName_;
    std::optional<std::string> playerId_;
    std::string location_;
    int maxLeaderboardPlayerCount_ = 30;
};

}  // namespace kl
