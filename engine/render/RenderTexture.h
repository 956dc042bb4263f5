#pragma once
// A texture of a fixed size that others draw or decode into (the video player writes its
// frames here). It can be released to give its memory back; the next use makes it again,
// blank.
#include "engine/render/Texture.h"

#include <filesystem>
#include <memory>

namespace kl {

class Renderer;

class RenderTexture {
public:
    RenderTexture(int width, int height) : width_(width), height_(height) {}

    // A render texture asset: a JSON file { "width": 540, "height": 960 } under content/.
    // Everyone who loads the same file shares the one texture, so a video player can draw
    // into what an image shows. Logs the file and what is wrong and returns null when the
    // file is not one.
    static std::shared_ptr<RenderTexture> Load(const std::filesystem::path& file);

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsCreated() const { return texture_ != nullptr; }
    // A picture has been uploaded since the texture was made: a blank one is not drawn.
    bool HasPicture() const { return texture_ != nullptr && filled_; }

    // The texture, made on `renderer` when it is missing. Null when the renderer cannot make it.
    Texture* Acquire(Renderer& renderer);
    // Copies a frame of 32-bit RGBA pixels (rows `pitch` bytes apart) into the texture,
    // making it first when needed. False when that fails.
    bool Upload(Renderer& renderer, const void* pixels, int pitch);
    void Release() {
        texture_.reset();
        filled_ = false;
    }

private:
    int width_;
    int height_;
    std::unique_ptr<Texture> texture_;
    bool filled_ = false;
};

}  // namespace kl
