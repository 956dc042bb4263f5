/*
 * Asks SDL for the per-user directory and copies the answer into a path before SDL_free, since the
 * returned string belongs to the caller.
 */
#include "engine/store/DataDirectory.h"

#include "engine/log/Log.h"

#include <SDL.h>

namespace kl {

std::filesystem::path DataDirectory() {
    char* raw = SDL_GetPrefPath("", "kitline");
    if (raw == nullptr) {
        log::Error("no user data directory ({}); using the current directory", SDL_GetError());
        return std::filesystem::current_path();
    }
    std::filesystem::path path(raw);
    SDL_free(raw);
    return path;
}

}  // namespace kl
