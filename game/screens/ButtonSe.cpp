/*
 * Passes the node's clicks to the audio manager and caches the button lookup, retrying while none
 * is found.
 */
#include "game/screens/ButtonSe.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/core/AudioManager.h"

namespace kl {

Button* ButtonSe::Selectable() {
    if (selectable == nullptr) selectable = Get<Button>();
    return selectable;
}

void ButtonSe::OnPointerClick() { AudioManager::Instance->PlaySe(clicked); }

}  // namespace kl
