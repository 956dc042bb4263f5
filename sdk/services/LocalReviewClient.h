#pragma once
// The review client of this desktop build, which no app store serves: every request
// completes on a later frame with ReviewFlowNotAvailable, and so does a launch.
#include "sdk/backend/RequestPump.h"
#include "sdk/services/ReviewClient.h"

namespace kl {

class LocalReviewClient final : public ReviewClient {
public:
    explicit LocalReviewClient(double latencySeconds = 0.0) : pump_(latencySeconds) {}

    void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) override;
    void LaunchReviewFlow(const ReviewFlow& flow, std::function<void(ReviewErrorCode)> done) override;
    void Pump(double unscaledNowSeconds) override { pump_.Pump(unscaledNowSeconds); }

private:
    RequestPump pump_;
};

}  // namespace kl
