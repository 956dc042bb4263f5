#pragma once
// The app-store review prompt: first a request for a review flow, then the launch of the flow
// the request gave. Both return at once and complete later, on the main thread, from Pump.
// A failure is an error code of the client's own; its name is what the game logs.
#include <functional>
#include <string>

namespace kl {

enum class ReviewErrorCode {
    NoError,
    ReviewFlowNotAvailable,  // nowhere to leave a review from here (no app store)
    NoStoreConnection,       // the store exists but cannot be reached
    InvalidRequest,          // the flow handed to the launch did not come from a request
    InternalError,           // the store broke while serving the request
};

const char* ReviewErrorCodeName(ReviewErrorCode code);

// What a successful request hands on to the launch.
struct ReviewFlow {
    std::string token;
};

struct ReviewRequestResult {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    ReviewFlow flow;  // meaningful only without an error
};

class ReviewClient {
public:
    virtual ~ReviewClient() = default;

    virtual void RequestReviewFlow(std::function<void(const ReviewRequestResult&)> done) = 0;
    virtual void LaunchReviewFlow(const ReviewFlow& flow, std::function<void(ReviewErrorCode)> done) = 0;
    virtual void Pump(double unscaledNowSeconds) = 0;
};

}  // namespace kl
