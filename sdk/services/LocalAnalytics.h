#pragma once
// The analytics service, run in the game's own process: the consent comes from the settings,
// and the events of a player who has granted it go to a JSON-lines file in the data
// directory (AnalyticsEventFile.h), with the time and the anonymous player.
#include "sdk/backend/RequestPump.h"
#include "sdk/services/AnalyticsEventFile.h"
#include "sdk/services/AnalyticsService.h"
#include "sdk/services/ServicesCore.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace kl {

using WallClock = std::function<std::chrono::system_clock::time_point()>;

class LocalAnalytics final : public AnalyticsService {
public:
    // An empty `eventFile` is DataDirectory() / "analytics-events.jsonl"; an empty clock is
    // the system's.
    LocalAnalytics(const AnonymousAuthentication& player, const LocalServicesSettings& settings = {},
                   std::filesystem::path eventFile = {}, WallClock clock = {});

    void CheckForRequiredConsents(ConsentCheckCompletion done) override;
    void RecordEvent(const std::string& name, const EventParameters& parameters) override;
    void Pump(double unscaledNowSeconds) override { pump_.Pump(unscaledNowSeconds); }

    ConsentState Consent() const { return consent_; }
    const AnalyticsEventFile& Events() const { return events_; }

    // Test hooks.
    void SetConsent(ConsentState consent) { consent_ = consent; }
    void SetConsentCheckFails(bool fails) { consentCheckFails_ = fails; }
    void SetLatency(double seconds) { pump_.SetLatency(seconds); }

private:
    const AnonymousAuthentication& player_;
    RequestPump pump_;
    ConsentState consent_;
    bool consentCheckFails_;
    bool offline_;
    AnalyticsEventFile events_;
    WallClock clock_;
};

}  // namespace kl
