#pragma once
// The screen events the advertising adapters listen to, each from its screen: the title and
// the stage-select screen opening, the last stage's ending video starting, a stage being
// entered, and the result screen's three buttons. The scene sets them before the adapter's
// first frame; one left unset is logged there (a warning) and not bound.
#include "engine/scene/Event.h"

namespace kl {

struct AdScreenEvents {
    Event<>* titleOpened = nullptr;                 // the title screen's OnOpen
    Event<>* stageSelectOpened = nullptr;           // the stage-select screen's OnOpen
    Event<>* lastStageVideoStarted = nullptr;       // the in-game screen's OnLastStageVideoStartCallback
    Event<int>* stageEntered = nullptr;             // the stage-select screen's EnterStageCallback
    Event<>* nextStageClicked = nullptr;            // the result screen's OnClickNextStageCallback
    Event<>* restartClicked = nullptr;              // the result screen's OnClickRestartCallback
    Event<>* returnToStageSelectClicked = nullptr;  // the result screen's OnClickReturnStageSelectUI
};

// What an adapter does at those events. Both adapters bind them alike: the title and the
// ending video clear the banner, the stage-select screen requests it, every result-screen
// button asks for an interstitial.
struct AdScreenHandlers {
    Callback<> clearBanner;
    Callback<> requestBanner;
    Callback<int> stageEntered;
    Callback<> resultButton;
};

// `adapter` names the adapter in the log line of an event left unset.
void BindAdScreenEvents(const char* adapter, const AdScreenEvents& events, const AdScreenHandlers& handlers);

}  // namespace kl
