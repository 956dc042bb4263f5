/*
 * Builds the online parts, taking each given one or making a default, and lends them to the run
 * time until destruction. services_ refers to the three members declared before it, so their
 * declaration order matters.
 */
#include "game/online/OnlineServices.h"

#include "engine/runtime/Runtime.h"
#include "sdk/backend/LocalGameBackend.h"

namespace kl {

OnlineServices::OnlineServices(Runtime& runtime, OnlineParts parts)
    : client_(parts.client ? std::move(parts.client) : std::make_unique<LocalGameBackend>()),
      random_(parts.random ? std::move(parts.random) : std::make_unique<SystemRandomSource>()),
      device_{parts.deviceIdentifier ? std::move(*parts.deviceIdentifier)
                                     : LoadOrMakeDeviceIdentifier()},
      services_{*client_, *random_, device_},
      runtime_(runtime) {
    runtime.JoinGameServices(&services_);
    Clock& clock = runtime.GetClock();
    // The callback uses client_ through this; pump_ is declared last and so is destroyed before
    // the client.
    pump_ = runtime.AddServicePump([this, &clock] { client_->Pump(clock.UnscaledTime()); });
}

OnlineServices::~OnlineServices() { runtime_.JoinGameServices(nullptr); }

}  // namespace kl
