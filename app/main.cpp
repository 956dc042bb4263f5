// kitline: opens the game's window, or runs headless when SDL's video driver is the dummy
// one (the same code either way), loads content/scene.json and runs it until the window is
// closed. F3 switches the debug overlay of colliders and joints on and off.
#include "engine/log/Log.h"
#include "game/boot/Boot.h"

#include <exception>

int main(int, char**) {
    try {
        kl::Boot boot;
        // Without its scene the game has nothing to show: stop, after the line naming the file.
        if (!boot.LoadScene()) return 1;
        boot.GetRuntime().Run();
    } catch (const std::exception& e) {
        kl::log::Error("kitline stops: {}", e.what());
        return 1;
    }
    // Each system shuts down the SDL part it started; the sound device closes at exit.
    return 0;
}
