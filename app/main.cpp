// kitline: opens the game's window, or runs headless when SDL's video driver is the dummy
// one (the same code either way), and runs the scene until the window is closed.
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

#include <SDL.h>

#include <exception>
#include <string_view>

namespace {

kl::Display ChooseDisplay() {
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string_view(driver) == "dummy" ? kl::Display::Headless : kl::Display::Window;
}

// F3 switches the debug overlay of colliders and joints on and off.
void AddDebugOverlayKey(kl::Runtime& runtime) {
    runtime.Loop().Add(kl::Phase::Frame, [&runtime] {
        if (runtime.GetInput().GetKeyDown(kl::Key::F3)) runtime.GetRenderer()->ToggleDebugOverlay();
    });
}

}  // namespace

int main(int, char**) {
    try {
        kl::Runtime runtime({ChooseDisplay(), 540, 960});
        AddDebugOverlayKey(runtime);
        runtime.Run();
    } catch (const std::exception& e) {
        kl::log::Error("kitline stops: {}", e.what());
        return 1;
    }
    SDL_Quit();
    return 0;
}
