#include "engine/render/Sprite.h"

#include "engine/log/Log.h"
#include "engine/render/SvgSizing.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <tuple>
#include <vector>

namespace kl {

void SurfaceDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }

namespace {

std::uint64_t NextSpriteId() {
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
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return SurfacePtr(IMG_Load_RW(rw, 1));
}

// A large picture is drawn in bands on as many threads, each band a document of its own:
// the first frame waits on the picture, and one core takes tens of milliseconds for a
// full-screen backdrop. The count hangs on the size alone, never on the machine's cores, so
// a picture comes out the same everywhere.
constexpr long kPixelsWorthBands = 256L * 256L;
constexpr int kFewestBandRows = 128;
constexpr int kMostBands = 4;

int BandCount(int width, int height) {
    if (static_cast<long>(width) * height < kPixelsWorthBands) return 1;
    return std::clamp(height / kFewestBandRows, 1, kMostBands);
}

// The bands stacked into one picture; null unless every band came at its size in one format.
SurfacePtr Stack(const std::vector<SurfacePtr>& bands, int width, int height) {
    for (const SurfacePtr& band : bands)
        if (!band || band->w != width || band->format->format != bands.front()->format->format) return nullptr;
    SurfacePtr whole(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, bands.front()->format->format));
    if (!whole) return nullptr;
    int row = 0;
    for (const SurfacePtr& band : bands) {
        if (row + band->h > height) return nullptr;
        for (int y = 0; y < band->h; ++y, ++row)
            std::memcpy(static_cast<Uint8*>(whole->pixels) + row * whole->pitch,
                        static_cast<const Uint8*>(band->pixels) + y * band->pitch,
                        static_cast<std::size_t>(width) * band->format->BytesPerPixel);
    }
    return row == height ? std::move(whole) : nullptr;
}

bool IsSvg(const std::string& bytes) {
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
    auto sprite = std::make_shared<Sprite>(Key{});
    sprite->file_ = file;
    sprite->id_ = NextSpriteId();
    bool svg = IsSvg(*bytes);
    // An SVG whose root states its size is not drawn until it is drawn at its real size.
    if (auto size = svg ? SvgNaturalSize(*bytes) : std::nullopt) {
        std::tie(sprite->width_, sprite->height_) = *size;
        sprite->svg_ = std::move(*bytes);
        return sprite;
    }
    SurfacePtr picture = Decode(*bytes);
    if (!picture || picture->w <= 0 || picture->h <= 0) {
        log::Error("sprite {}: not a picture SDL_image can read ({})", file.string(), IMG_GetError());
        return nullptr;
    }
    sprite->width_ = picture->w;
    sprite->height_ = picture->h;
    if (svg) {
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
    if (!IsVector()) return SurfacePtr(SDL_DuplicateSurface(bitmap_.get()));
    int bands = BandCount(width, height);
    SurfacePtr picture = bands > 1 ? RasteriseInBands(width, height, bands) : nullptr;
    if (!picture) {
        auto sized = ResizeSvg(svg_, width, height, width_, height_);
        picture = sized ? Decode(*sized) : nullptr;
    }
    if (!picture) log::Error("sprite {}: cannot rasterise at {}x{} px", file_.string(), width, height);
    return picture;
}

SurfacePtr Sprite::RasteriseInBands(int width, int height, int bands) const {
    std::vector<SurfacePtr> pictures(static_cast<std::size_t>(bands));
    std::vector<std::thread> threads;
    int rows = (height + bands - 1) / bands;
    for (int i = 0; i < bands; ++i) {
        int top = i * rows;
        int count = std::min(rows, height - top);
        threads.emplace_back([this, &pictures, i, width, height, top, count] {
            auto band = ResizeSvgBand(svg_, width, height, top, count, width_, height_);
            if (band) pictures[static_cast<std::size_t>(i)] = Decode(*band);
        });
    }
    for (std::thread& thread : threads) thread.join();
    return Stack(pictures, width, height);
}

}  // namespace kl
