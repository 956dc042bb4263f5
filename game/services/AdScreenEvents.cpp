/*
 * Attaches an adapter's four handlers to seven screen events through one helper. An event that is
 * null costs a warning and its own binding, and the rest are still bound. The banner is cleared by
 * two of the events, and three buttons share the interstitial handler.
 */
#include "game/services/AdScreenEvents.h"

#include "engine/log/Log.h"

namespace kl {

namespace {

// The argument types are deduced from both the event and the handler, so a pair that does not
// match fails to compile.
template <class... Args>
void Bind(const char* adapter, const char* name, Event<Args...>* event, const Callback<Args...>& handler) {
    if (!event) {
        // Only that advert operation is lost; the game plays on.
        log::Warn("{}: no {} event is set; its handler is not bound", adapter, name);
        return;
    }
    event->Add(handler);
}

}  // namespace

void BindAdScreenEvents(const char* adapter, const AdScreenEvents& events, const AdScreenHandlers& handlers) {
    Bind(adapter, "title screen OnOpen", events.titleOpened, handlers.clearBanner);
    Bind(adapter, "stage-select screen OnOpen", events.stageSelectOpened, handlers.requestBanner);
    Bind(adapter, "OnLastStageVideoStartCallback", events.lastStageVideoStarted, handlers.clearBanner);
    Bind(adapter, "EnterStageCallback", events.stageEntered, handlers.stageEntered);
    Bind(adapter, "OnClickNextStageCallback", events.nextStageClicked, handlers.resultButton);
    Bind(adapter, "OnClickRestartCallback", events.restartClicked, handlers.resultButton);
    Bind(adapter, "OnClickReturnStageSelectUI", events.returnToStageSelectClicked, handlers.resultButton);
}

}  // namespace kl
