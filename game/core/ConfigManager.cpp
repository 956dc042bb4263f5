#include "game/core/ConfigManager.h"

#include "engine/content/Fields.h"

namespace kl {

void ConfigManager::Describe(content::Fields<ConfigManager>& f) { f.Asset("mainConfig", &ConfigManager::mainConfig); }

// The scene lives for the session, so this runs only when the scene itself goes (at the
// end of the game, or of a test): the registration must not outlive the object.
ConfigManager::~ConfigManager() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace kl
