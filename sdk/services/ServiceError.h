#pragma once
// What a failed call to one of the game's services hands to its completion: a kind the
// caller can act on and a one-line message for the log. Neither ever carries the player's
// anonymous identifier.
#include <functional>
#include <optional>
#include <string>

namespace kl {

enum class ServiceErrorKind {
    Unreachable,     // the service cannot be reached
    NotInitialized,  // the services core has not started
    ForcedFailure,   // the settings ask for this call to fail
    ConsentCheck,    // the analytics service could not find out which consents it needs
};

struct ServiceError {
    ServiceErrorKind kind = ServiceErrorKind::Unreachable;
    std::string message;  // one line
};

const char* ServiceErrorKindName(ServiceErrorKind kind);

// Runs once, on the main thread, on a later frame than the call: no error means success.
using ServiceCompletion = std::function<void(const std::optional<ServiceError>&)>;

}  // namespace kl
