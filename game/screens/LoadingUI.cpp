/*
 * Turns the stage loader's start and end events into fades of the screen group. Open and Close
 * each end the fade in progress before starting their own, and currentTransition is the handle
 * that lets them do so.
 */
#include "game/screens/LoadingUI.h"

#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/ScreenGroup.h"
#include "game/screens/StageLoadEvents.h"

namespace kl {

void LoadingUI::OnFirstFrame() {
    if (stageSelectUI == nullptr) return;
    stageSelectUI->OnStageStartLoading.Add(Bind(this, &LoadingUI::Open));
    stageSelectUI->OnStageEndLoading.Add(Bind(this, &LoadingUI::Close));
}

void LoadingUI::CutShortRunningFade() {
    if (!currentTransition) return;
    // The routine is stopped before its tween is completed; otherwise the completion could resume
    // it and run the base Open or Close of the abandoned fade.
    StopRoutine(currentTransition);
    if (canvasGroup != nullptr) GetScene().Service<Tweens>().KillAll(*canvasGroup, /*complete=*/true);
}

void LoadingUI::Open() {
    CutShortRunningFade();
    // The base Open blocks input only after the fade, so without this line presses would reach the
    // game during the fade-in.
    if (canvasGroup != nullptr) canvasGroup->SetBlocksInput(true);
    currentTransition = StartRoutine(OpenTransition());
}

void LoadingUI::Close() {
    CutShortRunningFade();
    currentTransition = StartRoutine(CloseTransition());
}

Routine LoadingUI::OpenTransition() {
    if (canvasGroup != nullptr) co_await WaitForTween(GetScene().Service<Tweens>().Fade(*canvasGroup, 1, fadeDuration));
    CustomUI::Open();
}

Routine LoadingUI::CloseTransition() {
    if (canvasGroup != nullptr) co_await WaitForTween(GetScene().Service<Tweens>().Fade(*canvasGroup, 0, fadeDuration));
    CustomUI::Close();
}

}  // namespace kl
