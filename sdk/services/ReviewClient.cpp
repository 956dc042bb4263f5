/*
 * Names the review error codes and answers both review calls with ReviewFlowNotAvailable. Each
 * answer is queued on the pump, so done does not run inside the call itself.
 */
#include "sdk/services/LocalReviewClient.h"

#include <utility>

namespace kl {

const char* ReviewErrorCodeName(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::ReviewFlowNotAvailable: return "ReviewFlowNotAvailable";
        case ReviewErrorCode::NoStoreConnection: return "NoStoreConnection";
        case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
        case ReviewErrorCode::InternalError: return "InternalError";
    }
    return "InternalError";
}

void LocalReviewClient::RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) {
    pump_.Post([done = std::move(done)] {
        done(ReviewRequestResult{ReviewErrorCode::ReviewFlowNotAvailable, {}});
    });
}

// The flow is not looked at, so any token gets the same answer and InvalidRequest is not reported
// here.
void LocalReviewClient::LaunchReviewFlow(const ReviewFlow&, std::function<void(ReviewErrorCode)> done) {
    pump_.Post([done = std::move(done)] { done(ReviewErrorCode::ReviewFlowNotAvailable); });
}

}  // namespace kl
