/*
 * Reads a render texture's size from a JSON file, and makes the texture itself only when Acquire
 * or Upload first needs it.
 */
#include "engine/render/RenderTexture.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"

#include <SDL.h>

namespace kl {

namespace {
constexpr int kMaxSide = 8192;
}

std::shared_ptr<RenderTexture> RenderTexture::Load(const std::filesystem::path& file) {
    auto json = content::ReadJsonObject(file, "Render texture");
    if (!json) return nullptr;
    auto side = [&](const char* name) {
        auto it = json->find(name);
        // A missing, fractional or quoted value becomes 0, which the range check below rejects.
        return it != json->end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    int width = side("width");
    int height = side("height");
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log::Error("Render texture {}: \"width\" and \"height\" must be whole numbers from 1 to {}", file.string(),
                   kMaxSide);
        return nullptr;
    }
    return std::make_shared<RenderTexture>(width, height);
}

Texture* RenderTexture::Acquire(Renderer& renderer) {
    // A failed creation leaves the pointer null, so the next call tries again.
    if (!texture_) texture_ = renderer.CreateTargetTexture(width_, height_);
    return texture_.get();
}

bool RenderTexture::Upload(Renderer& renderer, const void* pixels, int pitch) {
    Texture* texture = Acquire(renderer);
    if (texture == nullptr || SDL_UpdateTexture(texture->Native(), nullptr, pixels, pitch) != 0) return false;
    // Set only after a successful copy, so HasPicture stays false for a texture that was merely
    // acquired.
    filled_ = true;
    return true;
}

}  // namespace kl
