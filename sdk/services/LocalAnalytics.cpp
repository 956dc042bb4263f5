/*
 * Answers consent checks later through the request pump, but writes events to their file at once,
 * within RecordEvent. The posted check reads the consent and the failure flags when it runs, so a
 * change made between the request and the answer counts. The player object is held by reference
 * and must outlive this one.
 */
#include "sdk/services/LocalAnalytics.h"

#include "engine/store/DataDirectory.h"

#include <utility>

namespace kl {

namespace {

constexpr const char* kAnalyticsConsent = "analytics";

std::filesystem::path OrDefault(std::filesystem::path file) {
    // The data directory is asked for only when no file was given.
    return file.empty() ? DataDirectory() / "analytics-events.jsonl" : std::move(file);
}

}  // namespace

LocalAnalytics::LocalAnalytics(const AnonymousAuthentication& player,
                               const LocalServicesSettings& settings,
                               std::filesystem::path eventFile, WallClock clock)
    : player_(player),
      pump_(settings.latencySeconds),
      consent_(settings.consent),
      consentCheckFails_(settings.failConsentCheck),
      offline_(settings.offline),
      events_(OrDefault(std::move(eventFile)), settings.analyticsFileMaxBytes),
      clock_(clock ? std::move(clock) : WallClock([] { return std::chrono::system_clock::now(); })) {}

void LocalAnalytics::CheckForRequiredConsents(ConsentCheckCompletion done) {
    pump_.Post([this, done = std::move(done)] {
        if (offline_ || consentCheckFails_) {
            // When both flags are set, being offline is the reason given.
            const char* why = offline_ ? "the consent service cannot be reached"
                                       : "the consent check was set to fail";
            return done(ServiceError{ServiceErrorKind::ConsentCheck, why}, ConsentAnswer{});
        }
        ConsentAnswer answer{consent_, {}};
        // Granted and refused consent both leave the list empty; the state tells them apart.
        if (consent_ == ConsentState::NotAsked) answer.required.push_back(kAnalyticsConsent);
        done(std::nullopt, answer);
    });
}

void LocalAnalytics::RecordEvent(const std::string& name, const EventParameters& parameters) {
    // Tested first, so without consent neither the clock nor the player's identifier is read.
    if (consent_ != ConsentState::Granted) return;
    // The result is dropped: Append has already logged a failed write, and the game goes on
    // without the event.
    events_.Append(AnalyticsEvent{name, parameters, clock_(), player_.PlayerId()});
}

}  // namespace kl
