#pragma once
// The overlay that covers the game while a stage loads. It follows the stage loader: when
// loading starts it blocks the pointer at once and fades in; when loading ends it fades
// out, still blocking, and lets the pointer through at the end.
//
//   state        alpha         blocks     left by
//   hidden       0             no         Open -> fading in
//   fading in    rising to 1   yes        done -> shown (base Open); Close -> fading out
//   shown        1             yes        Close -> fading out
//   fading out   falling to 0  as it was  done -> hidden (base Close); Open -> fading in
//
// A new fade cuts the running one short: that fade's routine is stopped and its tween
// completed, so the alpha jumps to where the old fade was going before the new one starts.
// OnOpen is raised only once fully shown, OnClose only once fully hidden.
#include "engine/routine/Routine.h"
#include "game/screens/CustomUI.h"

namespace kl {

class StageLoadEvents;

class LoadingUI : public CustomUI {
public:
    static void Describe(content::Fields<LoadingUI>& f);

    void Open() override;
    void Close() override;

protected:
    void OnFirstFrame() override;

private:
    // Ends the fade still running, at its end value.
    void CutShortRunningFade();
    Routine OpenTransition();
    Routine CloseTransition();

    float fadeDuration = 0.25f;  // seconds
    RoutineHandle currentTransition;
    StageLoadEvents* stageSelectUI = nullptr;
};

}  // namespace kl
