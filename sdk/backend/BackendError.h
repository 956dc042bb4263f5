#pragma once
// What a failed backend request hands to its failure handler: a one-line message for a
// log line and a several-line report for whoever investigates. Neither ever carries the
// device identifier.
#include <string>

namespace kl {

enum class BackendOperation {
    SignIn,
    UpdateDisplayName,
    GetProfile,
    UpdateStatistics,
    GetLeaderboard
};

enum class BackendErrorKind {
    NotSignedIn,         // the client refuses everything but sign-in until one succeeds
    Unreachable,         // the backend cannot be reached
    InvalidRequest,      // the request itself is malformed
    InvalidDisplayName,  // the backend's display-name rules refuse the name
    PlayerNotFound,      // no player matches the request
    ForcedFailure,       // a test asked for this operation to fail
    ServiceFault,        // the backend broke while serving the request
};

struct BackendError {
    BackendErrorKind kind = BackendErrorKind::ServiceFault;
    std::string message;  // one line
    std::string report;   // several lines: the request, the kind, the message, any detail
};

const char* OperationName(BackendOperation operation);
const char* ErrorKindName(BackendErrorKind kind);

// Builds both texts. Line breaks in `message` become spaces so that it stays one line.
BackendError MakeBackendError(BackendOperation operation, BackendErrorKind kind,
                              std::string message, const std::string& detail = {});

}  // namespace kl
