/*
 * Turns a completion callback into an awaitable task: the completion records its result in a
 * shared Outcome, and the waiting task then returns or throws.
 */
#include "game/services/ServiceCall.h"

#include <memory>
#include <optional>
#include <utility>

namespace kl {

namespace {

std::string Describe(const ServiceError& error) {
    return std::string(ServiceErrorKindName(error.kind)) + ": " + error.message;
}

// `done` is separate from `error` because a success also leaves `error` empty.
struct Outcome {
    bool done = false;
    std::optional<ServiceError> error;
};

}  // namespace

ServiceFault::ServiceFault(ServiceError error)
    : std::runtime_error(Describe(error)), error_(std::move(error)) {}

Task<> CallService(std::function<void(ServiceCompletion)> start) {
    auto outcome = std::make_shared<Outcome>();
    start([outcome](const std::optional<ServiceError>& error) {
        outcome->done = true;
        outcome->error = error;
    });
    auto completed = [outcome] { return outcome->done; };
    co_await WaitUntil(completed);
    if (outcome->error) throw ServiceFault(*outcome->error);
}

}  // namespace kl
