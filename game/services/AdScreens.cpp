/*
 * Gathers the event pointers an adapter binds, from code or from the screens the content has
 * linked. The pointers lead into those screens, so they hold only while the screens exist.
 */
#include "game/services/AdScreens.h"

#include "engine/content/Fields.h"
#include "game/screens/MainGameUI.h"
#include "game/screens/ResultUI.h"
#include "game/screens/StageSelectUI.h"
#include "game/screens/TitleUI.h"

namespace kl {

void AdScreens::Describe(content::Fields<AdScreens>& f) {
    f.Ref("titleUI", &AdScreens::titleUI);
    f.Ref("stageSelectUI", &AdScreens::stageSelectUI);
    f.Ref("mainGameUI", &AdScreens::mainGameUI);
    f.Ref("resultUI", &AdScreens::resultUI);
}

AdScreenEvents AdScreens::ScreenEvents() const {
    // A set given by code counts as a whole: an event left null in it is not filled in from the
    // screens.
    if (events_) return *events_;
    AdScreenEvents events;
    if (titleUI) events.titleOpened = &titleUI->OnOpen;
    // This screen supplies two events, so without it both the banner request and the stage entry
    // count go unbound.
    if (stageSelectUI) {
        events.stageSelectOpened = &stageSelectUI->OnOpen;
        events.stageEntered = &stageSelectUI->EnterStageCallback;
    }
    if (mainGameUI) events.lastStageVideoStarted = &mainGameUI->OnLastStageVideoStartCallback;
    if (resultUI) {
        events.nextStageClicked = &resultUI->OnClickNextStageCallback;
        events.restartClicked = &resultUI->OnClickRestartCallback;
        events.returnToStageSelectClicked = &resultUI->OnClickReturnStageSelectUI;
    }
    return events;
}

}  // namespace kl
