#pragma once
// An owned SDL surface: pictures on the CPU side, before they become textures.
#include <memory>

struct SDL_Surface;

namespace kl {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace kl
