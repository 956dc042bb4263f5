/*
 * Sends five kinds of request through one template into a list per kind, so index 0 is the oldest
 * call of its kind. Entries are not removed or marked when they are answered, and an answer may
 * itself add calls to these lists.
 */
#pragma once
// A game backend client that only records: each call waits in a list until the test
// answers it through the handlers it kept.
#include "sdk/backend/GameBackendClient.h"

#include <memory>
#include <vector>

namespace kl {

// The request is held by value because the caller's object need not outlive the call, while the
// test reads it much later.
template <class Request, class Result>
struct RecordedCall {
    Request request;
    BackendSuccess<Result> succeed;
    BackendFailure fail;
};

class FakeBackendClient final : public GameBackendClient {
public:
    void SignIn(const SignInRequest& request, BackendSuccess<SignInResult> onSuccess,
                BackendFailure onFailure) override {
        Record(signIns, request, std::move(onSuccess), std::move(onFailure));
    }
    void UpdateDisplayName(const DisplayNameRequest& request,
                           BackendSuccess<DisplayNameResult> onSuccess,
                           BackendFailure onFailure) override {
        Record(names, request, std::move(onSuccess), std::move(onFailure));
    }
    void GetProfile(const ProfileRequest& request, BackendSuccess<ProfileResult> onSuccess,
                    BackendFailure onFailure) override {
        Record(profiles, request, std::move(onSuccess), std::move(onFailure));
    }
    void UpdateStatistics(const StatisticsRequest& request,
                          BackendSuccess<StatisticsResult> onSuccess,
                          BackendFailure onFailure) override {
        Record(statistics, request, std::move(onSuccess), std::move(onFailure));
    }
    void GetLeaderboard(const LeaderboardRequest& request,
                        BackendSuccess<LeaderboardResult> onSuccess,
                        BackendFailure onFailure) override {
        Record(leaderboards, request, std::move(onSuccess), std::move(onFailure));
    }
    // Counted where a test can still read it once the client is gone.
    void Pump(double) override { ++*pumps; }
    // Copy this pointer before handing the client over; the copy keeps the counter alive after the
    // client is destroyed.
    std::shared_ptr<int> pumps = std::make_shared<int>(0);

    // Answered calls still count and pumps do not, so an unchanged number after an answer proves
    // that no follow-up was sent.
    std::size_t CallCount() const {
        return signIns.size() + names.size() + profiles.size() + statistics.size() +
               leaderboards.size();
    }

    std::vector<RecordedCall<SignInRequest, SignInResult>> signIns;
    std::vector<RecordedCall<DisplayNameRequest, DisplayNameResult>> names;
    std::vector<RecordedCall<ProfileRequest, ProfileResult>> profiles;
    std::vector<RecordedCall<StatisticsRequest, StatisticsResult>> statistics;
    std::vector<RecordedCall<LeaderboardRequest, LeaderboardResult>> leaderboards;

private:
    // Request and Result are deduced from both the list and the arguments, so passing a call to
    // the wrong list does not compile. A reference to an entry is good until the next call of that
    // kind, which may reallocate the vector.
    template <class Request, class Result>
    static void Record(std::vector<RecordedCall<Request, Result>>& calls, const Request& request,
                       BackendSuccess<Result> onSuccess, BackendFailure onFailure) {
        calls.push_back({request, std::move(onSuccess), std::move(onFailure)});
    }
};

}  // namespace kl
