/*
 * Switches the panel's node, then raises OnToggled; without a panel or a change of state it does
 * neither.
 */
#include "engine/ui/ActiveToggle.h"

#include "engine/scene/Node.h"

namespace kl {

bool ActiveToggle::IsShown() const { return panel != nullptr && panel->ActiveSelf(); }

void ActiveToggle::Set(bool shown) {
    if (panel == nullptr || panel->ActiveSelf() == shown) return;
    panel->SetActive(shown);
    OnToggled.Raise(shown);
}

}  // namespace kl
