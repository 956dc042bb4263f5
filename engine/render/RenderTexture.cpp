/*
 * Makes the texture on first use or after a release, and copies pixel frames into it.
 */
#include "engine/render/RenderTexture.h"

#include "engine/render/Renderer.h"

#include <SDL.h>

namespace kl {

Texture* RenderTexture::Acquire(Renderer& renderer) {
    if (!texture_) texture_ = renderer.CreateTargetTexture(width_, height_);
    return texture_.get();
}

bool RenderTexture::Upload(Renderer& renderer, const void* pixels, int pitch) {
    Texture* texture = Acquire(renderer);
    // The null rectangle updates the whole texture; SDL returns 0 on success.
    return texture != nullptr && SDL_UpdateTexture(texture->Native(), nullptr, pixels, pitch) == 0;
}

}  // namespace kl
