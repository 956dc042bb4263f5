/*
 * Passes a contact on to the touched marker's death event, ignoring colliders without a live
 * marker.
 */
#include "game/stage/SpikeTrigger.h"

#include "engine/physics/Collider.h"
#include "game/stage/EnvironmentInteractor.h"

namespace kl {

void SpikeTrigger::Kill(Collider& other) {
    if (EnvironmentInteractor* man = EnvironmentInteractor::On(other.GetNode())) man->OnDeadCallback.Raise();
}

}  // namespace kl
