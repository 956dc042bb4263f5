#pragma once
// The services core, which every other service needs started, and the anonymous sign-in
// that gives this device a player of its own. Calls return at once; their completion runs
// later, on the main thread, from Pump, which the frame loop calls once per frame.
#include "sdk/services/ServiceError.h"

#include <string>

namespace kl {

class ServicesCore {
public:
    virtual ~ServicesCore() = default;

    // Starting again once started succeeds again.
    virtual void Initialize(ServiceCompletion done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void Pump(double unscaledNowSeconds) = 0;
};

class AnonymousAuthentication {
public:
    virtual ~AnonymousAuthentication() = default;

    virtual bool IsSignedIn() const = 0;
    // Fails with NotInitialized until the services core has started.
    virtual void SignInAnonymously(ServiceCompletion done) = 0;
    // The anonymous player's identifier; empty until signed in. Never log it.
    virtual const std::string& PlayerId() const = 0;
};

}  // namespace kl
