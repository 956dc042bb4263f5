/*
 * Runs the title's opening and closing as routines around one shared effect. Open(bool) adds only
 * the fades and then goes through Open(), which starts the backdrop, the music and OpenTransition.
 * The start button runs CloseTransition, which opens the next screen before it closes this one.
 */
#include "game/screens/TitleUI.h"

#include "engine/audio/AudioClip.h"
#include "engine/effects/EffectPlayer.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenGroup.h"
#include "game/core/AudioManager.h"
#include "game/screens/ResultNeighbours.h"
#include "game/screens/TitleBackgroundController.h"

namespace kl {

void TitleUI::Open(bool skipTransition) {
    if (!skipTransition) {
        if (canvasGroup != nullptr) GetScene().GetServices().tweens.Fade(*canvasGroup, 1, kFadeSeconds).From(0);
        if (titleBackgroundController != nullptr) titleBackgroundController->FadeIn();
    }
    Open();
}

void TitleUI::Open() {
    CustomUI::Open();
    if (titleBackgroundController != nullptr) titleBackgroundController->Play();
    if (AudioManager::Instance != nullptr) AudioManager::Instance->PlayBgm(bgmClip);
    StartRoutine(OpenTransition());
}

void TitleUI::OnClickStartButton() { StartRoutine(CloseTransition()); }

Routine TitleUI::OpenTransition() {
    if (canvasGroup != nullptr) canvasGroup->SetBlocksInput(false);
    // Without a linked effect there is nothing to wait for, and the group blocks input again at
    // once.
    if (enableFeedback != nullptr) co_await enableFeedback->Play({0, 0, 0}, 1, false);
    if (canvasGroup != nullptr) canvasGroup->SetBlocksInput(true);
}

Routine TitleUI::CloseTransition() {
    if (canvasGroup != nullptr) canvasGroup->SetBlocksInput(false);
    // The title stays open until the effect has ended; only then do the screens change.
    if (enableFeedback != nullptr) co_await enableFeedback->Play({0, 0, 0}, 1, false);
    if (stageSelectUI != nullptr) stageSelectUI->Open(false);
    Close();
}

}  // namespace kl
