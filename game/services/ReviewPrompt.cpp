/*
 * Runs the review in two steps, request then launch, each turning a callback into a wait on an
 * optional that the callback fills.
 */
#include "game/services/ReviewPrompt.h"

#include "engine/log/Log.h"

#include <memory>
#include <optional>

namespace kl {

// The results live in shared pointers held by the callbacks too, so a callback that runs after the
// routine has ended still writes to live memory. `reviewManager` is held by reference and must
// last until the launch call.
Routine PopInGameComment(ReviewClient& reviewManager) {
    auto request = std::make_shared<std::optional<ReviewRequestResult>>();
    reviewManager.RequestReviewFlow([request](const ReviewRequestResult& result) { *request = result; });
    auto requested = [request] { return request->has_value(); };
    co_await WaitUntil(requested);
    if ((*request)->error != ReviewErrorCode::NoError) {
        log::Info("{}", ReviewErrorCodeName((*request)->error));
        co_return;
    }
    auto launch = std::make_shared<std::optional<ReviewErrorCode>>();
    reviewManager.LaunchReviewFlow((*request)->flow, [launch](ReviewErrorCode code) { *launch = code; });
    auto launched = [launch] { return launch->has_value(); };
    co_await WaitUntil(launched);
    if (**launch != ReviewErrorCode::NoError) log::Info("{}", ReviewErrorCodeName(**launch));
}

}  // namespace kl
