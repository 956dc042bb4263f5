#pragma once
// Named sprites packed in one picture: a JSON file of rectangles beside a PNG,
//   { "texture": "flags.png", "sprites": { "FR": [x, y, width, height], ... } }
// with the texture's path relative to the JSON file and rectangles in its pixels. Content
// loads it by catalogue key like any asset; a sprite is found by its exact name ("FR", not
// "fr") and cut from the picture the first time it is asked for.
#include "engine/render/Sprite.h"
#include "engine/render/Surface.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace kl {

class SpriteAtlas {
public:
    // Null, after a log line naming the file and what is wrong, when the JSON or the picture
    // cannot be read. A rectangle that is malformed or leaves the picture is logged and
    // left out; the others load.
    static std::shared_ptr<SpriteAtlas> Load(const std::filesystem::path& file);

    // Null when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> Find(const std::string& name) const;
    bool Has(const std::string& name) const { return areas_.count(name) > 0; }
    std::size_t Count() const { return areas_.size(); }

private:
    struct Area {
        int x, y, width, height;
    };

    std::filesystem::path file_;
    SurfacePtr sheet_;
    std::map<std::string, Area> areas_;
    mutable std::map<std::string, std::shared_ptr<Sprite>> cut_;
};

}  // namespace kl
