/*
 * Shows that LocalReviewClient answers both a review request and a launch with
 * ReviewFlowNotAvailable, and does so at a later Pump, never inside the call.
 */
#include "sdk/services/LocalReviewClient.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(LocalReviewClientTest, TheRequestCompletesOnALaterPumpSayingNoReviewFlowIsHere) {
    LocalReviewClient client;
    int calls = 0;
    // Starts with a different code, so the value checked below must come from the callback.
    ReviewErrorCode error = ReviewErrorCode::NoError;
    client.RequestReviewFlow([&](const ReviewRequestResult& r) {
        ++calls;
        error = r.error;
    });
    EXPECT_EQ(calls, 0);
    client.Pump(0.0);
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(error, ReviewErrorCode::ReviewFlowNotAvailable);
    EXPECT_STREQ(ReviewErrorCodeName(error), "ReviewFlowNotAvailable");
}

TEST(LocalReviewClientTest, ALaunchFailsTheSameWayOnALaterPump) {
    LocalReviewClient client;
    int calls = 0;
    client.LaunchReviewFlow(ReviewFlow{}, [&](ReviewErrorCode code) {
        ++calls;
        EXPECT_EQ(code, ReviewErrorCode::ReviewFlowNotAvailable);
    });
    EXPECT_EQ(calls, 0);
    client.Pump(0.0);
    // The code is compared inside the callback, so this count proves that the comparison took
    // place.
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kl
