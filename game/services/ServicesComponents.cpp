#include "game/services/ServicesComponents.h"

#include "engine/content/Registry.h"
#include "game/services/AnalyticsManager.h"

namespace kl {

void RegisterServicesComponents(content::Registry& registry) {
    registry.Add<AnalyticsManager>("AnalyticsManager");
}

}  // namespace kl
