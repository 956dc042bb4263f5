#include "engine/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace kl {

namespace {

// Beyond this an SVG is rasterised at this size and stretched: a huge scale must not ask
// for gigabytes.
constexpr int kLargestRaster = 4096;

}  // namespace

Texture* TextureCache::Get(const Sprite& sprite, int width, int height) {
    if (!sprite.IsVector()) width = height = 0;
    width = std::clamp(width, sprite.IsVector() ? 1 : 0, kLargestRaster);
    height = std::clamp(height, sprite.IsVector() ? 1 : 0, kLargestRaster);
    Key key{sprite.Id(), width, height};
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        SurfacePtr picture = sprite.Picture(width, height);
        std::unique_ptr<Texture> texture = picture ? maker_(*picture) : nullptr;
        // A failure is remembered too, so a broken file is reported once, not every frame.
        it = entries_.emplace(key, Entry{std::move(texture), frame_}).first;
    }
    it->second.lastUsed = frame_;
    return it->second.texture.get();
}

void TextureCache::EndFrame() {
    ++frame_;
    std::erase_if(entries_, [this](const auto& entry) { return frame_ - entry.second.lastUsed > kKeepFrames; });
}

}  // namespace kl
