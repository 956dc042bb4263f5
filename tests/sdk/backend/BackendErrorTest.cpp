/*
 * Checks the text that MakeBackendError builds: a newline inside the message becomes a space, so
 * every part of the report keeps to its own line.
 */
#include "sdk/backend/BackendError.h"

#include <gtest/gtest.h>

namespace kl {
namespace {

TEST(BackendError, MessageIsOneLineAndReportNamesRequestKindAndDetail) {
    BackendError error =
        MakeBackendError(BackendOperation::GetLeaderboard, BackendErrorKind::ServiceFault,
                         "broke\nbadly", "disk I/O");
    EXPECT_EQ(error.kind, BackendErrorKind::ServiceFault);
    EXPECT_EQ(error.message, "broke badly");
    EXPECT_EQ(error.report,
              "Backend request failed: GetLeaderboard\nError: ServiceFault\nMessage: broke badly\n"
              "Detail: disk I/O");
}

// The detail argument is left out here, and the report then ends after the message, without an
// empty label or trailing newline.
TEST(BackendError, ReportLeavesOutAnEmptyDetail) {
    BackendError error =
        MakeBackendError(BackendOperation::SignIn, BackendErrorKind::Unreachable, "offline");
    EXPECT_EQ(error.report, "Backend request failed: SignIn\nError: Unreachable\nMessage: offline");
}

}  // namespace
}  // namespace kl
