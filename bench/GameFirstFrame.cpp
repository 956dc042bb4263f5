// The game from process start to its first frame, headless: the run time, the online
// services, the game's types and content/scene.json, then one frame drawn. It leaves at
// once after that frame, so a caller timing the process times start-up and nothing else.
#include "app/GameSetup.h"
#include "engine/runtime/Runtime.h"
#include "game/online/OnlineServices.h"

#include <SDL.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <unistd.h>

int main() {
    spdlog::set_level(spdlog::level::err);
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    kl::Runtime runtime({kl::GameDisplay(), 540, 960});
    kl::OnlineServices online(runtime, kl::GameOnlineParts(runtime));
    kl::RegisterGameTypes(runtime);
    if (!kl::LoadGameScene(runtime)) return 1;
    runtime.StepFrame();
    std::fflush(nullptr);
    _exit(0);
}
