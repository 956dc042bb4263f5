/*
 * Queues each start and sign-in on one pump and decides the outcome when the queued work runs, not
 * when the call is made. A sign-in therefore depends on the state a start has left by then, and
 * changes made through SetFailures reach requests already waiting. Success is recorded before the
 * completion runs, so the completion can query it.
 */
#include "sdk/services/LocalServicesCore.h"

#include "sdk/services/AnonymousPlayerId.h"

#include <utility>

namespace kl {

LocalServicesCore::LocalServicesCore(const LocalServicesSettings& settings,
                                     std::filesystem::path playerFile)
    : pump_(settings.latencySeconds),
      playerFile_(playerFile.empty() ? AnonymousPlayerIdFile() : std::move(playerFile)),
      offline_(settings.offline),
      failCoreStart_(settings.failCoreStart),
      failSignIn_(settings.failSignIn) {}

void LocalServicesCore::SetFailures(bool coreStart, bool signIn) {
    failCoreStart_ = coreStart;
    failSignIn_ = signIn;
}

void LocalServicesCore::Initialize(ServiceCompletion done) {
    pump_.Post([this, done = std::move(done)] {
        if (offline_) return done(ServiceError{ServiceErrorKind::Unreachable, "the services core cannot be reached"});
        // Offline is tested first, so an offline start does not use up the single forced failure.
        if (failCoreStart_) {
            failCoreStart_ = false;  // as a dropped connection would: the next start succeeds
            return done(ServiceError{ServiceErrorKind::ForcedFailure, "the services core was set to fail its start"});
        }
        initialized_ = true;
        done(std::nullopt);
    });
}

void LocalServicesCore::SignInAnonymously(ServiceCompletion done) {
    pump_.Post([this, done = std::move(done)] {
        // Nothing clears initialized_, so one successful start is enough for every later sign-in.
        if (!initialized_) return done(ServiceError{ServiceErrorKind::NotInitialized, "the services core has not started"});
        if (offline_) return done(ServiceError{ServiceErrorKind::Unreachable, "the sign-in service cannot be reached"});
        if (failSignIn_) return done(ServiceError{ServiceErrorKind::ForcedFailure, "the anonymous sign-in was set to fail"});
        // A non-empty identifier is what IsSignedIn reports; a later failed sign-in returns above
        // and leaves it in place.
        playerId_ = LoadOrMakeAnonymousPlayerId(playerFile_);
        done(std::nullopt);
    });
}

}  // namespace kl
