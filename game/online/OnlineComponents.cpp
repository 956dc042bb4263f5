/*
 * Ties the name "BackendLogin" to its component type in the registry, so that content can ask for
 * it by that string.
 */
#include "game/online/OnlineComponents.h"

#include "engine/content/Registry.h"
#include "game/online/BackendLogin.h"

namespace kl {

void RegisterOnlineComponents(content::Registry& registry) { registry.Add<BackendLogin>("BackendLogin"); }

}  // namespace kl
