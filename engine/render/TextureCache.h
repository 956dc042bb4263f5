#pragma once
// Textures made from sprites, kept while they are drawn. An SVG gets one texture per
// pixel size it is drawn at; a bitmap gets one. A texture not drawn for a while is freed,
// so sizes a scale animation passed through do not pile up.
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>

namespace kl {

class TextureCache {
public:
    // Frames a texture may stay undrawn before it is freed.
    static constexpr std::int64_t kKeepFrames = 120;

    using Maker = std::function<std::unique_ptr<Texture>(SDL_Surface&)>;
    explicit TextureCache(Maker maker) : maker_(std::move(maker)) {}

    // The sprite's texture for drawing at `width` x `height` pixels; null when it cannot be made.
    Texture* Get(const Sprite& sprite, int width, int height);
    // Ends a frame: frees what has not been drawn for kKeepFrames frames.
    void EndFrame();
    std::size_t Size() const { return entries_.size(); }

private:
    using Key = std::tuple<std::uint64_t, int, int>;
    struct Entry {
        std::unique_ptr<Texture> texture;
        std::int64_t lastUsed = 0;
    };
    Maker maker_;
    std::map<Key, Entry> entries_;
    std::int64_t frame_ = 0;
};

}  // namespace kl
