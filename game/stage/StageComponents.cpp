/*
 * Ties the stage's component types to the names content uses for them.
 */
#include "game/stage/StageComponents.h"

#include "engine/content/Registry.h"
#include "game/stage/DestinationTrigger.h"
#include "game/stage/EnvironmentInteractor.h"
#include "game/stage/LastStageController.h"
#include "game/stage/MovingPlate.h"
#include "game/stage/MovingSpike.h"
#include "game/stage/Rope.h"
#include "game/stage/RopeRenderer.h"
#include "game/stage/SpikeTrigger.h"
#include "game/stage/StageController.h"

namespace kl {

// The strings are separate from the class names, so renaming a class must leave its string alone
// or content naming it no longer matches. SpikePath has no entry because MovingSpike adds it in
// code.
void RegisterStageComponents(content::Registry& registry) {
    registry.Add<StageController>("StageController");
    registry.Add<LastStageController>("LastStageController");
    registry.Add<Rope>("Rope");
    registry.Add<RopeRenderer>("RopeRenderer");
    registry.Add<EnvironmentInteractor>("EnvironmentInteractor");
    registry.Add<DestinationTrigger>("DestinationTrigger");
    registry.Add<MovingPlate>("MovingPlate");
    registry.Add<MovingSpike>("MovingSpike");
    registry.Add<SpikeTrigger>("SpikeTrigger");
}

}  // namespace kl
