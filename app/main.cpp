#include "engine/log/Log.h"
#include <SDL.h>
int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) { kl::log::Error("SDL: {}", SDL_GetError()); return 1; }
    SDL_Quit();
    return 0;
}
