// kitline: opens the game's window, or runs headless when SDL's video driver is the dummy
// one (the same code either way), loads content/scene.json and runs it until the window is
// closed. F3 switches the debug overlay of colliders and joints on and off.
#include "app/CommandLine.h"
#include "app/GameWindow.h"
#include "engine/log/Log.h"
#include "engine/store/DataDirectory.h"
#include "engine/store/DataDirectoryLock.h"
#include "game/boot/Boot.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (auto status = kl::HandleCommandLine({argv + 1, argv + argc}, std::cout, std::cerr)) return *status;
    // A second copy stops here, after saying so: two copies would overwrite each other's saves.
    auto lock = kl::DataDirectoryLock::Take(kl::DataDirectory());
    if (!lock) return 1;
    try {
        kl::Boot boot(kl::GameWindowOptions());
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
