/*
 * Load decodes a file once, to prove it readable and learn its natural size, then keeps either the
 * SVG text or the decoded bitmap. Picture later answers from whichever was kept: it rewrites and
 * decodes the text anew for each requested size, or copies the bitmap.
 */
#include "engine/render/Sprite.h"

#include "engine/log/Log.h"
#include "engine/render/SvgSizing.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

namespace kl {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

namespace {

std::uint64_t NextSpriteId() {
    // Ids start at 1, so the field's default of 0 never matches a made sprite.
    static std::uint64_t next = 1;
    return next++;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SurfacePtr Decode(const std::string& bytes) {
    // The stream reads `bytes` in place without copying, so they must outlive the decode; the 1
    // has SDL_image close the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return SurfacePtr(IMG_Load_RW(rw, 1));
}

bool IsSvg(const std::string& bytes) {
    // Load asks this only after Decode succeeded, so the bytes are not empty here.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    bool svg = IMG_isSVG(rw) != 0;
    SDL_RWclose(rw);
    return svg;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::filesystem::path& file) {
    auto bytes = ReadFile(file);
    if (!bytes) {
        log::Error("sprite {}: cannot read the file", file.string());
        return nullptr;
    }
    SurfacePtr picture = Decode(*bytes);
    if (!picture || picture->w <= 0 || picture->h <= 0) {
        log::Error("sprite {}: not a picture SDL_image can read ({})", file.string(), IMG_GetError());
        return nullptr;
    }
    auto sprite = std::make_shared<Sprite>(Key{});
    sprite->file_ = file;
    sprite->width_ = picture->w;
    sprite->height_ = picture->h;
    sprite->id_ = NextSpriteId();
    if (IsSvg(*bytes)) {
        // For an SVG only the trial picture's size is kept; its pixels are freed on return.
        sprite->svg_ = std::move(*bytes);
    } else {
        sprite->bitmap_ = std::move(picture);
    }
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromPicture(SurfacePtr picture, std::filesystem::path name) {
    if (!picture || picture->w <= 0 || picture->h <= 0) return nullptr;
    auto sprite = std::make_shared<Sprite>(Key{});
    sprite->file_ = std::move(name);
    sprite->width_ = picture->w;
    sprite->height_ = picture->h;
    sprite->id_ = NextSpriteId();
    sprite->bitmap_ = std::move(picture);
    return sprite;
}

SurfacePtr Sprite::Picture(int width, int height) const {
    // The caller owns and may alter the copy; the requested size is ignored here.
    if (!IsVector()) return SurfacePtr(SDL_DuplicateSurface(bitmap_.get()));
    auto sized = ResizeSvg(svg_, width, height, width_, height_);
    SurfacePtr picture = sized ? Decode(*sized) : nullptr;
    if (!picture) log::Error("sprite {}: cannot rasterise at {}x{} px", file_.string(), width, height);
    return picture;
}

}  // namespace kl
