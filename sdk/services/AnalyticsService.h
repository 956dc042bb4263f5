#pragma once
// The analytics service: custom events with parameters, recorded only with the player's
// consent. The consent check returns at once and answers later, on the main thread, from Pump.
#include "sdk/services/LocalServicesSettings.h"
#include "sdk/services/ServiceError.h"

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kl {

using EventValue = std::variant<int, float, std::string>;
// In the order the parameters were added.
using EventParameters = std::vector<std::pair<std::string, EventValue>>;

struct ConsentAnswer {
    ConsentState state = ConsentState::NotAsked;
    // Identifiers of the consents the player has still to give; empty once given or refused.
    std::vector<std::string> required;
};

// On success the error is empty and the answer holds.
using ConsentCheckCompletion =
    std::function<void(const std::optional<ServiceError>&, const ConsentAnswer&)>;

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual void CheckForRequiredConsents(ConsentCheckCompletion done) = 0;
    // Dropped unless the player has granted consent.
    virtual void RecordEvent(const std::string& name, const EventParameters& parameters) = 0;
    virtual void Pump(double unscaledNowSeconds) = 0;
};

}  // namespace kl
