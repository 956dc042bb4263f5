/*
 * Shows or hides a screen by setting alpha, interactability and pointer blocking together, after
 * telling listeners.
 */
#include "game/screens/CustomUI.h"

#include "engine/log/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScreenGroup.h"

namespace kl {

void CustomUI::OnCreate() {
    if (canvasGroup == nullptr) log::Error("screen on node {} has no canvasGroup; it cannot show or hide", GetNode().Label());
    // These calls are virtual, so a subclass's Open or Close runs here, before its OnFirstFrame.
    visibleOnAwake ? Open() : Close();
}

void CustomUI::Open() {
    OnOpen.Raise();
    // Listeners have been told even when there is no group.
    if (canvasGroup == nullptr) return;
    canvasGroup->SetAlpha(1);
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksInput(true);
}

void CustomUI::Close() {
    OnClose.Raise();
    if (canvasGroup == nullptr) return;
    canvasGroup->SetAlpha(0);
    canvasGroup->SetInteractable(false);
    canvasGroup->SetBlocksInput(false);
}

}  // namespace kl
