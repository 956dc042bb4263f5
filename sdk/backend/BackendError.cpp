/*
 * Turns an operation, an error kind and free text into the two texts of a BackendError, with the
 * name functions supplying the report's labels.
 */
#include "sdk/backend/BackendError.h"

#include <algorithm>

namespace kl {

const char* OperationName(BackendOperation operation) {
    switch (operation) {
        case BackendOperation::SignIn: return "SignIn";
        case BackendOperation::UpdateDisplayName: return "UpdateDisplayName";
        case BackendOperation::GetProfile: return "GetProfile";
        case BackendOperation::UpdateStatistics: return "UpdateStatistics";
        case BackendOperation::GetLeaderboard: return "GetLeaderboard";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

const char* ErrorKindName(BackendErrorKind kind) {
    switch (kind) {
        case BackendErrorKind::NotSignedIn: return "NotSignedIn";
        case BackendErrorKind::Unreachable: return "Unreachable";
        case BackendErrorKind::InvalidRequest: return "InvalidRequest";
        case BackendErrorKind::InvalidDisplayName: return "InvalidDisplayName";
        case BackendErrorKind::PlayerNotFound: return "PlayerNotFound";
        case BackendErrorKind::ForcedFailure: return "ForcedFailure";
        case BackendErrorKind::ServiceFault: return "ServiceFault";
    }
    return "Unknown";
}

BackendError MakeBackendError(BackendOperation operation, BackendErrorKind kind,
                              std::string message, const std::string& detail) {
    // Must come before the report is built, so that the message takes a single line there too:
    // "a\r\nb" becomes "a", two spaces and "b". `detail` is left alone and may span lines.
    std::replace(message.begin(), message.end(), '\n', ' ');
    std::replace(message.begin(), message.end(), '\r', ' ');
    std::string report = std::string("Backend request failed: ") + OperationName(operation) +
                         "\nError: " + ErrorKindName(kind) + "\nMessage: " + message;
    if (!detail.empty()) report += "\nDetail: " + detail;
    // The report already holds its own copy of the message, so the message can be moved.
    return BackendError{kind, std::move(message), std::move(report)};
}

}  // namespace kl
