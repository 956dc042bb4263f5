#pragma once
// Small pictures for render tests: PNGs written from a colour function, and pixels read
// back from a screenshot.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <memory>
#include <string>

namespace kl::test {

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(Rgb, Rgb) = default;
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// A directory inside the test program's own data directory, which goes when the program ends.
inline std::filesystem::path ScratchDirectory(const std::string& name) {
    auto dir = std::filesystem::path(std::getenv("XDG_DATA_HOME")) / name;
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes a width x height opaque PNG whose pixel (x, y) is colour(x, y).
inline void WritePng(const std::filesystem::path& file, int width, int height,
                     const std::function<Rgb(int, int)>& colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Rgb c = colour(x, y);
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(c.r);
            p[1] = static_cast<Uint8>(c.g);
            p[2] = static_cast<Uint8>(c.b);
            p[3] = 255;
        }
    IMG_SavePNG(s, file.string().c_str());
    SDL_FreeSurface(s);
}

// A picture read back from a PNG file, pixel by pixel.
class Png {
public:
    explicit Png(const std::filesystem::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (loaded != nullptr) {
            surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
            SDL_FreeSurface(loaded);
        }
    }
    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    int Height() const { return surface_->h; }
    Rgb At(int x, int y) const {
        auto* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }

private:
    struct Free {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    std::unique_ptr<SDL_Surface, Free> surface_;
};

}  // namespace kl::test
