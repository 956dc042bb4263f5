/*
 * Reads the picture's size once at construction, and destroys the handle only while the renderer's
 * life token still lives.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

namespace kl {

Texture::Texture(SDL_Texture* native, std::weak_ptr<const void> owner, bool opaque)
    : native_(native), owner_(std::move(owner)), opaque_(opaque) {
    SDL_QueryTexture(native_, nullptr, nullptr, &width_, &height_);
}

Texture::~Texture() {
    if (!owner_.expired()) SDL_DestroyTexture(native_);
}

}  // namespace kl
