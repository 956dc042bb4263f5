/*
 * Filters trigger contacts down to those whose collider node carries a live marker and passes them
 * on as events. It keeps no count, so a man with several marked colliders would raise one event
 * per contact.
 */
#include "game/stage/DestinationTrigger.h"

#include "engine/physics/Collider.h"
#include "game/stage/EnvironmentInteractor.h"

namespace kl {

void DestinationTrigger::OnTriggerEnter(Collider& other) {
    if (EnvironmentInteractor::On(other.GetNode()) != nullptr) OnEnterCallback.Raise();
}

void DestinationTrigger::OnTriggerExit(Collider& other) {
    if (EnvironmentInteractor::On(other.GetNode()) != nullptr) OnExitCallback.Raise();
}

}  // namespace kl
