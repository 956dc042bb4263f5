#pragma once
// The game backend as the game sees it. Every call takes a request, a success handler and
// a failure handler and returns at once. Exactly one of the handlers runs later, on the
// main thread, from Pump, which the frame loop calls once per frame; never inside the call.
// Until a sign-in succeeds, every other call fails with BackendErrorKind::NotSignedIn.
#include "sdk/backend/BackendError.h"
#include "sdk/backend/BackendRecords.h"

#include <functional>

namespace kl {

template <class Result>
using BackendSuccess = std::function<void(const Result&)>;
using BackendFailure = std::function<void(const BackendError&)>;

class GameBackendClient {
public:
    virtual ~GameBackendClient() = default;

    virtual void SignIn(const SignInRequest& request, BackendSuccess<SignInResult> onSuccess,
                        BackendFailure onFailure) = 0;
    virtual void UpdateDisplayName(const DisplayNameRequest& request,
                                   BackendSuccess<DisplayNameResult> onSuccess,
                                   BackendFailure onFailure) = 0;
    virtual void GetProfile(const ProfileRequest& request, BackendSuccess<ProfileResult> onSuccess,
                            BackendFailure onFailure) = 0;
    virtual void UpdateStatistics(const StatisticsRequest& request,
                                  BackendSuccess<StatisticsResult> onSuccess,
                                  BackendFailure onFailure) = 0;
    virtual void GetLeaderboard(const LeaderboardRequest& request,
                                BackendSuccess<LeaderboardResult> onSuccess,
                                BackendFailure onFailure) = 0;

    // Delivers the results that are due by `unscaledNowSeconds`. Results of calls made
    // while it runs wait for a later pump.
    virtual void Pump(double unscaledNowSeconds) = 0;
};

}  // namespace kl
