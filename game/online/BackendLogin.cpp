/*
 * Carries the player's identity and stage times between the device store, the backend client and
 * the screens. Creation settles a name without any network, so a name is there before sign-in
 * starts on the first frame. A successful sign-in stores the player id, then sends the name and
 * asks for the profile. Each request hands the client a success and a failure handler, and the
 * replies arrive there. Leaderboard times travel as negative hundredths of a second, so a faster
 * time is the larger number.
 */
#include "game/online/BackendLogin.h"

#include "engine/log/Log.h"
#include "engine/scene/Scene.h"
#include "engine/store/Store.h"
#include "game/online/GameServices.h"
#include "game/online/RandomSource.h"
#include "sdk/backend/DeviceIdentifier.h"

namespace kl {

namespace {
constexpr const char* kPlayerNameKey = "PlayerName";
// "Player{0}" takes a number from 1000 up to, not including, 9999.
constexpr int kPlayerNumberFrom = 1000;
constexpr int kPlayerNumberUntil = 9999;
// Only times strictly inside this window are submitted.
constexpr float kShortestTime = 0.8f;
constexpr float kLongestTime = 999.0f;
}  // namespace

BackendLogin* BackendLogin::instance_ = nullptr;

std::string BackendLogin::StatisticName(int stage) {
    return "StageCompletionTime_" + std::to_string(stage);
}

std::optional<int> BackendLogin::EncodeTime(float time) {
    // Written as "inside" rather than "at most or at least" so that NaN is left out too.
    if (!(time > kShortestTime && time < kLongestTime)) return std::nullopt;
    float product = time * -100.0f;  // single precision: 1.15 s gives -115, not -114
    // The window keeps the product between about -99900 and -80, well inside an int, so the cast
    // cannot overflow. It drops the fraction: 12.345 s becomes -1234.
    return static_cast<int>(product);
}

float BackendLogin::DecodeTime(int value) {
    // Widened before the sign is flipped, because negating the most negative int would overflow.
    // For example, -115 becomes 115 and then 1.15 s, while -2147483648 becomes about 21474836 s
    // and is cut to 999 s below.
    long long hundredths = value < 0 ? -static_cast<long long>(value) : value;
    float seconds = static_cast<float>(hundredths) / 100.0f;
    return seconds < kLongestTime ? seconds : kLongestTime;
}

void BackendLogin::OnCreate() {
    // With several such components, the last one created is the one Instance() returns.
    instance_ = this;
    SettleDisplayName();
}

void BackendLogin::SettleDisplayName() {
    Store& store = GetScene().GetServices().store;
    // A stored name wins, even an empty one, so the random draw happens only while the key is
    // absent. The drawn name is stored at once and comes back at the next creation.
    if (store.HasKey(kPlayerNameKey)) {
        playerDisplayName_ = store.GetString(kPlayerNameKey, "");
        return;
    }
    int number = GetScene().GetServices().Game().random.Range(kPlayerNumberFrom, kPlayerNumberUntil);
    playerDisplayName_ = "Player" + std::to_string(number);
    store.SetString(kPlayerNameKey, playerDisplayName_);
}

void BackendLogin::OnFirstFrame() {
    SignInRequest request{GetScene().GetServices().Game().device.identifier, true};
    Client().SignIn(request, Bind(this, &BackendLogin::OnLoginSuccess),
                    Bind(this, &BackendLogin::OnLoginFailure));
}

void BackendLogin::OnDestroyed() {
    // The session never ends while the game runs; this only keeps a torn-down scene from
    // leaving the pointer behind.
    if (instance_ == this) instance_ = nullptr;
}

GameBackendClient& BackendLogin::Client() const { return GetScene().GetServices().Game().backend; }

void BackendLogin::OnLoginSuccess(const SignInResult& result) {
    // Must be set before GetPlayerProfile, which dereferences the optional without a check.
    playerId_ = result.playerId;
    // Sends the name even if it has not changed, so listeners of OnPlayerDisplayNameUpdated also
    // hear one event per successful sign-in.
    UpdateDisplayName(playerDisplayName_);
    GetPlayerProfile();
}

void BackendLogin::OnLoginFailure(const BackendError& error) {
    log::Warn("Sign-in to the backend failed");
    log::Error("{}", error.report);
}

// Takes the name by value, since OnLoginSuccess passes playerDisplayName_ itself, which is
// assigned here. Listeners are told before the backend has answered; a refusal does not take the
// new name back in memory.
void BackendLogin::UpdateDisplayName(std::string name) {
    log::Info("Update displayName : {}", name);
    playerDisplayName_ = name;
    OnPlayerDisplayNameUpdated.Raise(name);
    Client().UpdateDisplayName(DisplayNameRequest{name},
                               Bind(this, &BackendLogin::OnUpdateDisplayNameSuccess),
                               Bind(this, &BackendLogin::OnUpdateDisplayNameFailed));
}

void BackendLogin::OnUpdateDisplayNameSuccess(const DisplayNameResult& result) {
    log::Info("Update display name success : {}", result.displayName);
    // Stores the name as the backend returned it. The store is written only here and when a first
    // name is drawn, so a refused name is gone at the next creation, which reads the stored one.
    GetScene().GetServices().store.SetString(kPlayerNameKey, result.displayName);
}

void BackendLogin::OnUpdateDisplayNameFailed(const BackendError& error) {
    log::Info("Update display name failed : {}", error.message);
}

void BackendLogin::GetPlayerProfile() {
    ProfileRequest request{*playerId_, ProfileFields{false, true}};
    Client().GetProfile(request, Bind(this, &BackendLogin::OnGetPlayerProfile),
                        Bind(this, &BackendLogin::OnGetPlayerProfileFailed));
}

void BackendLogin::OnGetPlayerProfile(const ProfileResult& result) {
    const auto& locations = result.profile.locations;
    std::string country;
    // Only the first location counts. The emptiness test must come first, as front() on an empty
    // list is undefined; with no location or no code, the country becomes empty.
    if (!locations.empty() && locations.front().countryCode) {
        country = *locations.front().countryCode;
    }
    log::Info("Location: {}", country);
    location_ = country;
}

void BackendLogin::OnGetPlayerProfileFailed(const BackendError& error) {
    log::Error("{}", error.report);
}

void BackendLogin::SendLeaderboard(int stage, float time) {
    std::optional<int> value = EncodeTime(time);
    // A time outside the window ends here silently: no request, no log line and no event.
    if (!value) return;
    StatisticsRequest request{{StatisticValue{StatisticName(stage), *value, std::nullopt}}};
    Client().UpdateStatistics(request, Bind(this, &BackendLogin::SendLeaderboardSuccess),
                              Bind(this, &BackendLogin::SendLeaderboardFailed));
}

void BackendLogin::SendLeaderboardSuccess(const StatisticsResult& result) {
    OnSendLeaderboardSuccess.Raise(result);
}

void BackendLogin::SendLeaderboardFailed(const BackendError& error) {
    log::Info("SendLeaderboardFailed failed : {}", error.message);
}

void BackendLogin::GetLeaderboard(int stage) {
    // Uses the same StatisticName as SendLeaderboard, so both address one board per stage. The
    // range starts at 0 and asks for at most maxLeaderboardPlayerCount_ entries, 30 by default.
    LeaderboardRequest request{StatisticName(stage), 0, maxLeaderboardPlayerCount_,
                               ProfileFields{true, true}, std::nullopt};
    Client().GetLeaderboard(request, Bind(this, &BackendLogin::OnGetLeaderboard),
                            Bind(this, &BackendLogin::OnErrorLeaderboard));
}

void BackendLogin::OnGetLeaderboard(const LeaderboardResult& result) {
    log::Info("OnGetLeaderboard success");
    OnGetLeaderboardCallback.Raise(result);
}

void BackendLogin::OnErrorLeaderboard(const BackendError& error) {
    log::Info("OnGetLeaderboard failed {}", error.message);
}

}  // namespace kl
