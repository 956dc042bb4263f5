#pragma once
// The stage gameplay's components as content can name them.
namespace kl::content {
class Registry;
}

namespace kl {

// Registers "StageController", "Rope", "EnvironmentInteractor", "DestinationTrigger",
// "MovingPlate", "MovingSpike" and "SpikeTrigger".
void RegisterStageComponents(content::Registry& registry);

}  // namespace kl
