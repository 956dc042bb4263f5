/*
 * Keeps the callback of each review call instead of calling it, so a test decides when the waiting
 * code goes on and with what result.
 */
#pragma once
#include "sdk/services/ReviewClient.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace kl {

// A review client that answers each call when the test says so, as the script gives.
class ScriptedReviewClient final : public ReviewClient {
public:
    void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) override {
        ++requests;
        pendingRequest = std::move(done);
    }
    void LaunchReviewFlow(const ReviewFlow& flow, std::function<void(ReviewErrorCode)> done) override {
        launchedWith = flow.token;
        pendingLaunch = std::move(done);
    }
    void Pump(double) override {}

    // The stored callback is taken out before it is called, so a new request made from inside it
    // is kept. Answering with nothing pending throws std::bad_function_call.
    void AnswerRequest(ReviewRequestResult result) { std::exchange(pendingRequest, nullptr)(result); }
    void AnswerLaunch(ReviewErrorCode code) { std::exchange(pendingLaunch, nullptr)(code); }

    int requests = 0;
    std::optional<std::string> launchedWith;
    std::function<void(const ReviewRequestResult&)> pendingRequest;
    std::function<void(ReviewErrorCode)> pendingLaunch;
};

}  // namespace kl
