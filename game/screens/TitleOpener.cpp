/*
 * Passes false, so the title fades in; without a linked title nothing opens.
 */
#include "game/screens/TitleOpener.h"

#include "game/screens/TitleUI.h"

namespace kl {

void TitleOpener::OnFirstFrame() {
    if (title != nullptr) title->Open(false);
}

}  // namespace kl
