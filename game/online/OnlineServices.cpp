/*
 * Fills in whichever parts the caller left out, then publishes them on the scene by reference and
 * hooks the client's pump into the frame loop.
 */
#include "game/online/OnlineServices.h"

#include "engine/runtime/Runtime.h"
#include "sdk/backend/LocalGameBackend.h"

namespace kl {

OnlineServices::OnlineServices(Runtime& runtime, OnlineParts parts)
    : client_(parts.client ? std::move(parts.client) : std::make_unique<LocalGameBackend>()),
      random_(parts.random ? std::move(parts.random) : std::make_unique<SystemRandomSource>()),
      device_{parts.deviceIdentifier ? std::move(*parts.deviceIdentifier)
                                     : LoadOrMakeDeviceIdentifier()} {
    Scene& scene = runtime.GetScene();
    // The scene is given references to this object's own members, so they must be in place first
    // and stay put while the scene uses them.
    scene.Provide<GameBackendClient>(*client_);
    scene.Provide<RandomSource>(*random_);
    scene.Provide<DeviceIdentity>(device_);
    Clock& clock = runtime.GetClock();
    // The pump is fed unscaled time, so request timing does not follow the game's time scale. The
    // callback holds `this`, one reason the object must not move.
    runtime.Loop().Add(Phase::Routines, [this, &clock] { client_->Pump(clock.UnscaledTime()); });
}

}  // namespace kl
