/*
 * Chains the splash to the title in one routine: Open shows this screen and starts BootProcess,
 * which polls the splash until it stops playing, then opens the title and closes this screen.
 */
#include "game/screens/BootUI.h"

#include "engine/content/Fields.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/core/ConfigManager.h"
#include "game/screens/FadeTextureStream.h"
#include "game/screens/TitleUI.h"

namespace kl {

void BootUI::Describe(content::Fields<BootUI>& f) {
    f.Base<CustomUI>();
    f.Ref("fadeTextureStream", &BootUI::fadeTextureStream);
    f.Ref("titleUI", &BootUI::titleUI);
}

void BootUI::OnFirstFrame() { GetScene().GetServices().clock.SetTargetFrameRate(kFrameRate); }

void BootUI::Open() {
    CustomUI::Open();
    StartRoutine(BootProcess());
}

Routine BootUI::BootProcess() {
    // Open runs inside the creation step, while the splash finds its image and gathers its items
    // in its own OnCreate; the wait keeps Play from running ahead of that.
    co_await NextFrame();
    ConfigManager* config = ConfigManager::Instance();
    // With no configuration, the logo switched off or no splash set, the routine goes straight to
    // the title.
    if (config != nullptr && config->MainConfig().EnableBootLogo && fadeTextureStream != nullptr) {
        fadeTextureStream->Play();
        FadeTextureStream* splash = fadeTextureStream;
        auto playing = [splash] { return splash->IsPlaying(); };
        co_await WaitWhile(playing);
    }
    // The title fades in over its own transition; any other screen simply opens.
    if (auto* title = dynamic_cast<TitleUI*>(titleUI))
        title->Open(false);
    else if (titleUI != nullptr)
        titleUI->Open();
    Close();
}

}  // namespace kl
