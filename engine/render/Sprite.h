#pragma once
// A sprite's picture from an SVG or PNG file (SDL2_image reads both). An SVG is kept as
// text and rasterised at whatever size it is drawn; a bitmap is kept decoded and scaled
// when drawn. A sprite knows nothing of any renderer, so content can load it headless.
#include "engine/render/Surface.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace kl {

class Sprite {
public:
    // Reads the file; on failure logs a line naming the file and what is wrong, and returns null.
    static std::shared_ptr<Sprite> Load(const std::filesystem::path& file);
    // A bitmap sprite of a picture already decoded (a part of an atlas); `name` stands in
    // for its file in messages. Null for an empty picture.
    static std::shared_ptr<Sprite> FromPicture(SurfacePtr picture, std::filesystem::path name);

    const std::filesystem::path& File() const { return file_; }
    // Its natural size in pixels (an SVG's root width and height); 100 px make a world unit.
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool IsVector() const { return !svg_.empty(); }
    // Unique over the process's life, so caches never confuse a freed sprite with a new one.
    std::uint64_t Id() const { return id_; }

    // The picture at `width` x `height` pixels for an SVG; a bitmap comes at its own size.
    // Null (and a logged line) when the picture cannot be made.
    SurfacePtr Picture(int width, int height) const;

    // Only Load makes sprites.
    class Key {
        friend class Sprite;
        Key() = default;
    };
    explicit Sprite(Key) {}

private:

    std::filesystem::path file_;
    std::string svg_;
    SurfacePtr bitmap_;
    int width_ = 0;
    int height_ = 0;
    std::uint64_t id_ = 0;
};

}  // namespace kl
