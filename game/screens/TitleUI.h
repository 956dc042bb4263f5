#pragma once
// The title screen. It opens with the title music and its designed effect, with its
// backdrop playing behind it; the start button plays the effect again, opens the
// stage-select screen and closes the title. While either effect plays the title lets the
// pointer through, so its buttons take no clicks.
//
//   Open(skipTransition)  unless skipped: the title and the backdrop fade in over 0.4 s
//                         from transparent; then Open()
//   Open()                base open, backdrop Play, title music, the open effect
//   OnClickStartButton    the close effect, then the stage-select screen opens (with its
//                         fade) and the title closes
#include "engine/routine/Routine.h"
#include "game/screens/CustomUI.h"

#include <memory>

namespace kl {

class AudioClip;
class EffectPlayer;
class StageFlow;
class TitleBackgroundController;

class TitleUI : public CustomUI {
public:
    static constexpr float kFadeSeconds = 0.4f;

    static void Describe(content::Fields<TitleUI>& f);

    void Open(bool skipTransition);
    void Open() override;
    void OnClickStartButton();

private:
    // Plays the effect with the pointer let through, then blocks it again.
    Routine OpenTransition();
    // Plays the effect with the pointer let through, then leaves for the stage select.
    Routine CloseTransition();

    StageFlow* stageSelectUI = nullptr;
    TitleBackgroundController* titleBackgroundController = nullptr;
    EffectPlayer* enableFeedback = nullptr;
    std::shared_ptr<AudioClip> bgmClip;
};

}  // namespace kl
