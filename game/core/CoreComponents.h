#pragma once
// The core services' component types, for content files.
#include "engine/content/Registry.h"

namespace kl {

void RegisterCoreComponents(content::Registry& r);

}  // namespace kl
