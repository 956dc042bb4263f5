#include "game/screens/ScreenComponents.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/Handlers.h"
#include "engine/content/Registry.h"
#include "engine/effects/EffectPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenGroup.h"
#include "game/screens/BackdropSway.h"
#include "game/screens/ButtonSe.h"
#include "game/screens/CustomUI.h"
#include "game/screens/LoadingUI.h"
#include "game/screens/RenameUI.h"
#include "game/screens/StageLoadEvents.h"
#include "game/screens/SystemUI.h"
#include "game/screens/TitleBackgroundController.h"
#include "game/screens/TitleOpener.h"
#include "game/screens/TitleUI.h"

namespace kl {

void CustomUI::Describe(content::Fields<CustomUI>& f) {
    f.Ref("canvasGroup", &CustomUI::canvasGroup);
    f.Field("visibleOnAwake", &CustomUI::visibleOnAwake);
}

void ButtonSe::Describe(content::Fields<ButtonSe>& f) { f.Asset("clicked", &ButtonSe::clicked); }

void SystemUI::Describe(content::Fields<SystemUI>& f) {
    f.Base<CustomUI>();
    f.Ref("dialog2YesNoButtonObj", &SystemUI::dialog2YesNoButtonObj);
    f.Ref("dialog2YesNoButtonYes", &SystemUI::dialog2YesNoButtonYes);
    f.Ref("dialog2YesNoButtonNo", &SystemUI::dialog2YesNoButtonNo);
    f.Ref("dialog2YesNoTitle", &SystemUI::dialog2YesNoTitle);
}

void LoadingUI::Describe(content::Fields<LoadingUI>& f) {
    f.Base<CustomUI>();
    f.Field("fadeDuration", &LoadingUI::fadeDuration);
    f.Ref("stageSelectUI", &LoadingUI::stageSelectUI);
}

void RenameUI::Describe(content::Fields<RenameUI>& f) {
    f.Base<CustomUI>();
    f.Ref("inputField", &RenameUI::inputField);
    f.Ref("placeHolder", &RenameUI::placeHolder);
    f.Ref("problemLabel", &RenameUI::problemLabel);
}

void TitleUI::Describe(content::Fields<TitleUI>& f) {
    f.Base<CustomUI>();
    f.Ref("stageSelectUI", &TitleUI::stageSelectUI);
    f.Ref("titleBackgroundController", &TitleUI::titleBackgroundController);
    f.Ref("enableFeedback", &TitleUI::enableFeedback);
    f.Asset("bgmClip", &TitleUI::bgmClip);
}

void TitleBackgroundController::Describe(content::Fields<TitleBackgroundController>& f) {
    f.Ref("ropeTransform", &TitleBackgroundController::ropeTransform);
    f.Ref("ropeFollowTransform", &TitleBackgroundController::ropeFollowTransform);
    f.Ref("ropeHookTransform", &TitleBackgroundController::ropeHookTransform);
    f.Ref("canvasGroup", &TitleBackgroundController::canvasGroup);
}

void TitleOpener::Describe(content::Fields<TitleOpener>& f) { f.Ref("title", &TitleOpener::title); }

void BackdropSway::Describe(content::Fields<BackdropSway>& f) {
    f.Field("offset", &BackdropSway::offset);
    f.Field("seconds", &BackdropSway::seconds);
}

void RegisterScreenComponents(content::Registry& registry) {
    registry.Add<ButtonSe>("ButtonSe");
    registry.Add<SystemUI>("SystemUI");
    registry.Add<LoadingUI>("LoadingUI");
    registry.Add<RenameUI>("RenameUI");
    registry.Add<TitleUI>("TitleUI");
    registry.Add<TitleBackgroundController>("TitleBackgroundController");
    registry.Add<BackdropSway>("BackdropSway");
    registry.Add<TitleOpener>("TitleOpener");
    content::Handlers::Add<CustomUI>("CustomUI.Open", &CustomUI::Open);
    content::Handlers::Add<CustomUI>("CustomUI.Close", &CustomUI::Close);
    content::Handlers::Add<SystemUI>("SystemUI.OnClickDialogYesNoButtonYes", &SystemUI::OnClickDialogYesNoButtonYes);
    content::Handlers::Add<SystemUI>("SystemUI.OnClickDialogYesNoButtonNo", &SystemUI::OnClickDialogYesNoButtonNo);
    content::Handlers::Add<RenameUI>("RenameUI.OnClickUpdateDisplayName", &RenameUI::OnClickUpdateDisplayName);
    content::Handlers::Add<TitleUI>("TitleUI.OnClickStartButton", &TitleUI::OnClickStartButton);
    content::Handlers::Add<TitleBackgroundController>("TitleBackgroundController.ResetRopePosition",
                                                      &TitleBackgroundController::ResetRopePosition);
}

}  // namespace kl
