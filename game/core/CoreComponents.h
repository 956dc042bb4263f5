#pragma once
// The core services' component types and asset types, for content files.
#include "engine/content/Registry.h"

namespace kl {

class Assets;

void RegisterCoreComponents(content::Registry& r);
// The main configuration asset (JSON, see game/core/MainConfig.h).
void RegisterCoreAssets(Assets& assets);

}  // namespace kl
