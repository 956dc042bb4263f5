/*
 * Takes one view from shown through its countdown to closed; Tick lowers the countdown that Close
 * checks.
 */
#include "sdk/services/InterstitialScreen.h"

#include <algorithm>
#include <utility>

namespace kl {

void InterstitialScreen::Show(std::function<void()> onClosed) {
    if (view_.showing) return;
    view_ = InterstitialViewState{true, countdown_};
    onClosed_ = std::move(onClosed);
}

void InterstitialScreen::Tick(double unscaledDeltaSeconds) {
    if (view_.showing) view_.countdownSeconds = std::max(0.0, view_.countdownSeconds - unscaledDeltaSeconds);
}

bool InterstitialScreen::Close() {
    if (!view_.CloseEnabled()) return false;
    view_ = InterstitialViewState{};
    // The view is reset and the callback taken out first, so the callback may call Show again
    // without losing the new one.
    if (auto closed = std::exchange(onClosed_, nullptr)) closed();
    return true;
}

}  // namespace kl
