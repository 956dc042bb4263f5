/*
 * Load reads the JSON, decodes the picture into one RGBA sheet and records the rectangles that
 * pass its checks; no sprite is made yet. Find later copies a rectangle out of the sheet and keeps
 * the result in `cut_`, so repeated requests share one Sprite. The sheet therefore stays in memory
 * as long as the atlas does.
 */
#include "engine/ui/SpriteAtlas.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"

#include <SDL.h>
#include <SDL_image.h>

namespace kl {

namespace {

bool IsWholeNumber(const nlohmann::json& v) { return v.is_number_integer() || v.is_number_unsigned(); }

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Load(const std::filesystem::path& file) {
    auto json = content::ReadJsonObject(file, "Sprite atlas");
    if (!json) return nullptr;
    auto texture = json->find("texture");
    auto sprites = json->find("sprites");
    if (texture == json->end() || !texture->is_string() || sprites == json->end() || !sprites->is_object()) {
        log::Error("Sprite atlas {}: needs \"texture\" (a file name) and \"sprites\" (an object of rectangles)",
                   file.string());
        return nullptr;
    }
    auto picture = file.parent_path() / texture->get<std::string>();
    SurfacePtr loaded(IMG_Load(picture.string().c_str()));
    if (!loaded) {
        log::Error("Sprite atlas {}: cannot read its texture {} ({})", file.string(), picture.string(), IMG_GetError());
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->file_ = file;
    // One pixel format for every sprite cut from it, alpha included.
    atlas->sheet_.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!atlas->sheet_) {
        log::Error("Sprite atlas {}: cannot convert its texture ({})", file.string(), SDL_GetError());
        return nullptr;
    }
    for (const auto& [name, rect] : sprites->items()) {
        // The array and its size are tested before any element is read, and a fraction such as 1.5
        // makes the whole entry malformed.
        bool wellFormed = rect.is_array() && rect.size() == 4 && IsWholeNumber(rect[0]) && IsWholeNumber(rect[1]) &&
                          IsWholeNumber(rect[2]) && IsWholeNumber(rect[3]);
        Area a{};
        if (wellFormed) a = {rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
        // A rectangle may touch the far edge: in a 64 pixel wide texture x 32 with width 32
        // passes, x 33 with width 32 does not.
        bool inside = wellFormed && a.x >= 0 && a.y >= 0 && a.width > 0 && a.height > 0 &&
                      a.x + a.width <= atlas->sheet_->w && a.y + a.height <= atlas->sheet_->h;
        if (!inside) {
            log::Error("Sprite atlas {}: sprite \"{}\" needs [x, y, width, height] inside the {}x{} texture; left out",
                       file.string(), name, atlas->sheet_->w, atlas->sheet_->h);
            continue;
        }
        atlas->areas_[name] = a;
    }
    return atlas;
}

// Although const, it fills `cut_` and sets the sheet's blend mode, so calls from several threads
// need a lock around them.
std::shared_ptr<Sprite> SpriteAtlas::Find(const std::string& name) const {
    if (auto cut = cut_.find(name); cut != cut_.end()) return cut->second;
    auto area = areas_.find(name);
    if (area == areas_.end()) return nullptr;
    const Area& a = area->second;
    SurfacePtr part(SDL_CreateRGBSurfaceWithFormat(0, a.width, a.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!part) return nullptr;
    SDL_Rect from{a.x, a.y, a.width, a.height};
    // Must come before the blit, to copy colour and alpha as they are. With SDL's blending, white
    // at alpha 128 would land on the empty surface as a grey of about 128.
    SDL_SetSurfaceBlendMode(sheet_.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(sheet_.get(), &from, part.get(), nullptr);
    // The sprite is named after file and entry, as in "flags.json#FR".
    auto sprite = Sprite::FromPicture(std::move(part), file_.string() + "#" + name);
    cut_[name] = sprite;
    return sprite;
}

}  // namespace kl
