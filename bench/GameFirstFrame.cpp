// The game from process start to its first frame, headless: the run time, the online
// services, the game's types and content/scene.json, then one frame drawn. It leaves at
// once after that frame, so a caller timing the process times start-up and nothing else.
#include "game/boot/Boot.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <unistd.h>

int main() {
    spdlog::set_level(spdlog::level::err);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    kl::Boot boot;
    if (!boot.LoadScene()) return 1;
    boot.GetRuntime().StepFrame();
    std::fflush(nullptr);
    _exit(0);
}
