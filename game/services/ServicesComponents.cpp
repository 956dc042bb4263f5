/*
 * Ties the service components to the type names that content files use for them.
 */
#include "game/services/ServicesComponents.h"

#include "engine/content/Registry.h"
#include "game/services/AdController.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/InGameServicesLink.h"
#include "game/services/PlaceholderAdverts.h"
#include "game/services/StageSelectServicesLink.h"
#include "game/services/WebAdManager.h"

namespace kl {

// The strings are what content refers to, so renaming a class leaves them alone, while changing a
// string breaks the files that name it. A new component needs its line here.
void RegisterServicesComponents(content::Registry& registry) {
    registry.Add<AnalyticsManager>("AnalyticsManager");
    registry.Add<AdController>("AdController");
    registry.Add<WebAdManager>("WebAdManager");
    registry.Add<InGameServicesLink>("InGameServicesLink");
    registry.Add<PlaceholderAdverts>("PlaceholderAdverts");
    registry.Add<StageSelectServicesLink>("StageSelectServicesLink");
}

}  // namespace kl
