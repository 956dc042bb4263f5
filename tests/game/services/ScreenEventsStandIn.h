#pragma once
// The screens' events that the advertising adapters hear, raised by the tests.
#include "game/services/AdScreenEvents.h"

namespace kl {

struct ScreenEventsStandIn {
    AdScreenEvents Events() {
        return AdScreenEvents{&titleOpened, &stageSelectOpened, &lastStageVideoStarted, &stageEntered,
                              &nextStageClicked, &restartClicked, &returnToStageSelectClicked};
    }
    Event<> titleOpened;
    Event<> stageSelectOpened;
    Event<> lastStageVideoStarted;
    Event<int> stageEntered;
    Event<> nextStageClicked;
    Event<> restartClicked;
    Event<> returnToStageSelectClicked;
};

}  // namespace kl
