// kitline: opens the game's window (or runs headless under SDL's dummy video driver) and
// runs the scene until the window is closed.
#include "engine/log/Log.h"
#include "engine/runtime/Runtime.h"

#include <SDL.h>

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        kl::log::Error("cannot start SDL: {}", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("kitline", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                          960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window == nullptr) {
        kl::log::Error("cannot open the window: {}", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    {
        kl::Runtime runtime;
        runtime.Loop().Add(kl::Phase::Input, [&runtime] {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                if (event.type == SDL_QUIT) runtime.Quit();
        });
        runtime.Run();
    }
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
