#pragma once
// The full-screen advert of the local advertising services: shown, then a short countdown
// on real time, after which its close button closes it. Main thread only.
#include "sdk/services/AdViews.h"

#include <functional>

namespace kl {

class InterstitialScreen {
public:
    explicit InterstitialScreen(double countdownSeconds) : countdown_(countdownSeconds) {}

    // `onClosed` runs when the player closes it. Showing while shown changes nothing.
    void Show(std::function<void()> onClosed);
    // Counts down on unscaled time: the game's time stands still under the advert.
    void Tick(double unscaledDeltaSeconds);
    // The close button: refused (false) until the countdown is over.
    bool Close();

    const InterstitialViewState& View() const { return view_; }
    bool Showing() const { return view_.showing; }

private:
    double countdown_;
    InterstitialViewState view_;
    std::function<void()> onClosed_;
};

}  // namespace kl
