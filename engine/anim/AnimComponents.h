#pragma once
// The animation player's component type and the clip files' asset kind.
namespace kl {

class Assets;
namespace content {
class Registry;
}

void RegisterAnimComponents(content::Registry& registry, Assets& assets);

}  // namespace kl
