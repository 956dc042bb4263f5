#pragma once
// The boot screen, where the game's flow begins. The content sets it visible at creation,
// so its Open runs then and starts the boot routine: one frame's wait, the splash sequence
// when the main configuration asks for it, then the title screen opens with its fade and
// the boot screen closes at once beneath it. Nothing opens it again.
#include "game/screens/CustomUI.h"

namespace kl {

class FadeTextureStream;

class BootUI : public CustomUI {
public:
    static constexpr int kFrameRate = 60;

    // The screen base's fields, "fadeTextureStream" and "titleUI".
    static void Describe(content::Fields<BootUI>& f);

    BootUI() = default;
    BootUI(ScreenGroup* group, FadeTextureStream* splash, CustomUI* title)
        : fadeTextureStream(splash), titleUI(title) {
        canvasGroup = group;
    }

    void Open() override;

protected:
    // Asks for 60 frames a second.
    void OnFirstFrame() override;

private:
    Routine BootProcess();

    FadeTextureStream* fadeTextureStream = nullptr;
    // The title screen; its Open begins its fade-in.
    CustomUI* titleUI = nullptr;
};

}  // namespace kl
