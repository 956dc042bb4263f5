/*
 * Connects the screens to the content by name: each Describe here lists the content keys of one
 * component and the members they fill, and the two Register functions add component types, event
 * handlers and an asset loader. The strings are the contract with the content: a member can be
 * renamed freely while its key stays, but a changed key or handler name has to be changed in the
 * content too. The compiler does not check that a string matches its member or method. Describe is
 * a static member of its class, which lets it name private members such as RenameUI::inputField.
 */
#include "game/screens/ScreenComponents.h"

#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentTemplate.h"
#include "engine/content/Handlers.h"
#include "engine/content/Registry.h"
#include "engine/anim/AnimationPlayer.h"
#include "engine/input/Joystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/render/Sprite.h"
#include "engine/effects/EffectPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScreenGroup.h"
#include "game/screens/BackdropSway.h"
#include "game/screens/BootUI.h"
#include "game/screens/ButtonSe.h"
#include "game/screens/CustomUI.h"
#include "game/screens/FadeTextureStream.h"
#include "game/screens/InGameServices.h"
#include "game/screens/LeaderboardItem.h"
#include "game/screens/LoadingUI.h"
#include "game/screens/MainGameUI.h"
#include "game/screens/RenameUI.h"
#include "game/screens/StageItem.h"
#include "game/screens/StageSelectUI.h"
#include "game/screens/StarCountDefinition.h"
#include "game/screens/ResultNeighbours.h"
#include "game/screens/ResultUI.h"
#include "game/screens/StageLoadEvents.h"
#include "game/screens/SystemUI.h"
#include "game/screens/TitleBackgroundController.h"
#include "game/screens/TitleUI.h"

namespace kl {

// The screens whose own list begins with Base<CustomUI>() take these two keys from here. A new
// screen that leaves the call out would not get its canvasGroup or visibleOnAwake from the
// content.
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

// RenameUI checks each of these three for null before use, so a dialog that lacks one still works
// in part: without inputField, for example, confirming submits the current name.
void RenameUI::Describe(content::Fields<RenameUI>& f) {
    f.Base<CustomUI>();
    f.Ref("inputField", &RenameUI::inputField);
    f.Ref("placeHolder", &RenameUI::placeHolder);
    f.Ref("problemLabel", &RenameUI::problemLabel);
}

// The keys starImgs, fullStar and emptyStar also occur in ResultUI's list; each component fills
// its own members, so the content sets them for both.
void MainGameUI::Describe(content::Fields<MainGameUI>& f) {
    f.Base<CustomUI>();
    f.Ref("timerText", &MainGameUI::timerText);
    f.Array("starImgs", &MainGameUI::starImgs);
    f.Asset("fullStar", &MainGameUI::fullStar);
    f.Asset("emptyStar", &MainGameUI::emptyStar);
    f.Ref("joystick", &MainGameUI::joystick);
    f.Ref("manOutsideBoundHint", &MainGameUI::manOutsideBoundHint);
    f.Ref("volumeSlider", &MainGameUI::volumeSlider);
    f.Ref("arrowCanvasRect", &MainGameUI::arrowCanvasRect);
    f.Ref("tutorialObj", &MainGameUI::tutorialObj);
    f.Ref("tutorialAnim", &MainGameUI::tutorialAnim);
    f.Ref("infoObj", &MainGameUI::infoObj);
    f.Ref("infoText", &MainGameUI::infoText);
    f.Ref("configObj", &MainGameUI::configObj);
    f.Ref("renameUI", &MainGameUI::renameUI);
    f.Ref("playerNameText", &MainGameUI::playerNameText);
    f.Ref("commentButtonObj", &MainGameUI::commentButtonObj);
    f.Ref("services", &MainGameUI::services);
}

// Has no CustomUI base, being a row and not a screen. ResultUI::CreateItem looks for this
// component at the root of the row template and skips any of the five references that is null.
void LeaderboardItem::Describe(content::Fields<LeaderboardItem>& f) {
    f.Ref("index", &LeaderboardItem::index);
    f.Ref("playerName", &LeaderboardItem::playerName);
    f.Ref("zone", &LeaderboardItem::zone);
    f.Ref("time", &LeaderboardItem::time);
    f.Ref("countryFlagImg", &LeaderboardItem::countryFlagImg);
}

// The call follows the member's type: Ref for raw pointers, Asset for shared pointers, Array for
// the vector of star images and Field for plain numbers. State that an opening produces, such as
// the page counters, the answer flags and the atlas handle, is not listed, because Open and the
// routine set it.
void ResultUI::Describe(content::Fields<ResultUI>& f) {
    f.Base<CustomUI>();
    f.Ref("stageText", &ResultUI::stageText);
    f.Ref("resultText", &ResultUI::resultText);
    f.Ref("timeText", &ResultUI::timeText);
    f.Array("starImgs", &ResultUI::starImgs);
    f.Asset("fullStar", &ResultUI::fullStar);
    f.Asset("emptyStar", &ResultUI::emptyStar);
    // This member and the next are typed as the interfaces RunStars and StageFlow, so ResultUI can
    // call only what those declare, whatever screen the content names.
    f.Ref("mainGameUI", &ResultUI::mainGameUI);
    f.Ref("stageSelectUI", &ResultUI::stageSelectUI);
    f.Ref("resultContent", &ResultUI::resultContent);
    f.Ref("leaderboardContent", &ResultUI::leaderboardContent);
    f.Ref("leaderboardItemRoot", &ResultUI::leaderboardItemRoot);
    f.Asset("leaderboardItemTemplate", &ResultUI::leaderboardItemTemplate);
    // In seconds, 5 unless set otherwise. Both waits of the leaderboard routine compare it with
    // the time since the routine began, so it is one shared limit and not one per request.
    f.Field("waitLeaderboardResultTime", &ResultUI::waitLeaderboardResultTime);
    f.Ref("nextStageButton", &ResultUI::nextStageButton);
    f.Ref("restartButton", &ResultUI::restartButton);
    f.Asset("successSound", &ResultUI::successSound);
    f.Asset("failedSound", &ResultUI::failedSound);
    f.Ref("leaderboardPageText", &ResultUI::leaderboardPageText);
    f.Field("maxItemPerPage", &ResultUI::maxItemPerPage);
    f.Asset("bgm", &ResultUI::bgm);
    f.Ref("loadingObj", &ResultUI::loadingObj);
}

void TitleUI::Describe(content::Fields<TitleUI>& f) {
    f.Base<CustomUI>();
    f.Ref("stageSelectUI", &TitleUI::stageSelectUI);
    f.Ref("titleBackgroundController", &TitleUI::titleBackgroundController);
    f.Ref("enableFeedback", &TitleUI::enableFeedback);
    f.Asset("bgmClip", &TitleUI::bgmClip);
}

// There is no Base<CustomUI>() here, so canvasGroup is this component's own entry, separate from
// the one in CustomUI's list.
void TitleBackgroundController::Describe(content::Fields<TitleBackgroundController>& f) {
    f.Ref("ropeTransform", &TitleBackgroundController::ropeTransform);
    f.Ref("ropeFollowTransform", &TitleBackgroundController::ropeFollowTransform);
    f.Ref("ropeHookTransform", &TitleBackgroundController::ropeHookTransform);
    f.Ref("canvasGroup", &TitleBackgroundController::canvasGroup);
}


void BackdropSway::Describe(content::Fields<BackdropSway>& f) {
    f.Field("offset", &BackdropSway::offset);
    f.Field("seconds", &BackdropSway::seconds);
}

// CustomUI itself is not added as a component, although it has a field list and handlers; it
// serves as the base of the screens.
void RegisterScreenComponents(content::Registry& registry) {
    registry.Add<ButtonSe>("ButtonSe");
    registry.Add<SystemUI>("SystemUI");
    registry.Add<LoadingUI>("LoadingUI");
    registry.Add<RenameUI>("RenameUI");
    registry.Add<BootUI>("BootUI");
    registry.Add<FadeTextureStream>("FadeTextureStream");
    registry.Add<FadeTextureItem>("FadeTextureItem");
    registry.Add<MainGameUI>("MainGameUI");
    registry.Add<LeaderboardItem>("LeaderboardItem");
    registry.Add<ResultUI>("ResultUI");
    registry.Add<TitleUI>("TitleUI");
    registry.Add<TitleBackgroundController>("TitleBackgroundController");
    registry.Add<BackdropSway>("BackdropSway");
    // A pointer to a virtual method calls the override of the actual object. "CustomUI.Close" on a
    // ResultUI therefore runs ResultUI::Close, which also stops the leaderboard routine, and
    // "CustomUI.Open" on a RenameUI also clears the problem line.
    content::Handlers::Add<CustomUI>("CustomUI.Open", &CustomUI::Open);
    content::Handlers::Add<CustomUI>("CustomUI.Close", &CustomUI::Close);
    content::Handlers::Add<SystemUI>("SystemUI.OnClickDialogYesNoButtonYes", &SystemUI::OnClickDialogYesNoButtonYes);
    content::Handlers::Add<SystemUI>("SystemUI.OnClickDialogYesNoButtonNo", &SystemUI::OnClickDialogYesNoButtonNo);
    content::Handlers::Add<RenameUI>("RenameUI.OnClickUpdateDisplayName", &RenameUI::OnClickUpdateDisplayName);
    // The braced list needs a single element type. std::pair{...} turns each literal into a const
    // char* whatever its length, and these handlers share one signature. A handler with other
    // parameters cannot join the list and needs its own Add call.
    for (auto [name, handler] : {std::pair{"MainGameUI.OnClickOpenConfig", &MainGameUI::OnClickOpenConfig},
                                 std::pair{"MainGameUI.OnClickCloseConfig", &MainGameUI::OnClickCloseConfig},
                                 std::pair{"MainGameUI.OnClickReturnStageSelectUI", &MainGameUI::OnClickReturnStageSelectUI},
                                 std::pair{"MainGameUI.OnClickReset", &MainGameUI::OnClickReset},
                                 std::pair{"MainGameUI.OnClickRename", &MainGameUI::OnClickRename},
                                 std::pair{"MainGameUI.OnClickInfo", &MainGameUI::OnClickInfo},
                                 std::pair{"MainGameUI.OnClickComment", &MainGameUI::OnClickComment},
                                 std::pair{"MainGameUI.EndTutorial", &MainGameUI::EndTutorial}})
        content::Handlers::Add<MainGameUI>(name, handler);
    content::Handlers::Add<MainGameUI>("MainGameUI.OnVolumeSliderChanged", &MainGameUI::OnVolumeSliderChanged);
    registry.Add<StageSelectUI>("StageSelectUI");
    registry.Add<StageItem>("StageItem");
    for (auto [name, handler] : {std::pair{"StageSelectUI.OnClickReturnTitle", &StageSelectUI::OnClickReturnTitle},
                                 std::pair{"StageSelectUI.OnClickNextPage", &StageSelectUI::OnClickNextPage},
                                 std::pair{"StageSelectUI.OnClickPrevPage", &StageSelectUI::OnClickPrevPage}})
        content::Handlers::Add<StageSelectUI>(name, handler);
    // ResultUI and StageSelectUI both have OnClickNextPage and OnClickPrevPage; the class prefix
    // keeps their handler names apart.
    content::Handlers::Add<ResultUI>("ResultUI.OnClickLeaderboard", &ResultUI::OnClickLeaderboard);
    content::Handlers::Add<ResultUI>("ResultUI.OnClickNextPage", &ResultUI::OnClickNextPage);
    content::Handlers::Add<ResultUI>("ResultUI.OnClickPrevPage", &ResultUI::OnClickPrevPage);
    content::Handlers::Add<ResultUI>("ResultUI.OnClickNextStage", &ResultUI::OnClickNextStage);
    content::Handlers::Add<ResultUI>("ResultUI.OnClickRestart", &ResultUI::OnClickRestart);
    content::Handlers::Add<ResultUI>("ResultUI.OnClickStageSelect", &ResultUI::OnClickStageSelect);
    content::Handlers::Add<TitleUI>("TitleUI.OnClickStartButton", &TitleUI::OnClickStartButton);
    content::Handlers::Add<TitleBackgroundController>("TitleBackgroundController.ResetRopePosition",
                                                      &TitleBackgroundController::ResetRopePosition);
}

// RegisterScreenComponents does not call this, so start-up has to call both; without it this code
// gives Assets no loader for StarCountDefinition.
void RegisterScreenAssets(Assets& assets) {
    assets.RegisterLoader<StarCountDefinition>(&StarCountDefinition::Load);
}

}  // namespace kl
