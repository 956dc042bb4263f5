#pragma once
// Awaiting a service call from a task: the call is started with a completion, and the task
// resumes on the frame after the completion has run. A failure comes back as a ServiceFault.
#include "engine/routine/Task.h"
#include "sdk/services/ServiceError.h"

#include <functional>
#include <stdexcept>

namespace kl {

class ServiceFault : public std::runtime_error {
public:
    explicit ServiceFault(ServiceError error);
    const ServiceError& Error() const { return error_; }

private:
    ServiceError error_;
};

// `start` makes the call, handing it the completion it is given.
Task<> CallService(std::function<void(ServiceCompletion)> start);

}  // namespace kl
