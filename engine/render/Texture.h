#pragma once
// A picture on the renderer's side. Its renderer frees every texture when it goes, so a
// texture that outlives it only forgets its handle.
#include <memory>

struct SDL_Texture;

namespace kl {

class Texture {
public:
    // Takes ownership of `native`; `owner` is the life token of the renderer that made it.
    // An opaque texture (every pixel fully covering) can be drawn without blending.
    Texture(SDL_Texture* native, std::weak_ptr<const void> owner, bool opaque = false);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    SDL_Texture* Native() const { return native_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Opaque() const { return opaque_; }

private:
    SDL_Texture* native_;
    std::weak_ptr<const void> owner_;
    int width_ = 0;
    int height_ = 0;
    bool opaque_ = false;
};

}  // namespace kl
