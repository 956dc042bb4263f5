#include "game/core/ConfigManager.h"

namespace kl {

// The scene lives for the session, so this runs only when the scene itself goes (at the
// end of the game, or of a test): the registration must not outlive the object.
ConfigManager::~ConfigManager() {
    if (instance_ == this) instance_ = nullptr;
}

}  // namespace kl
