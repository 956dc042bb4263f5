/*
 * Turns a JSON table of layer names into Box2D collision filters. A layer's position in the name
 * list is also its position in the mask list and its category bit number, with Default at 0. Parse
 * gathers all the names first and fills the masks second, so a list may name a layer whose key
 * comes later. A refused table yields a fresh object, not the partly filled one.
 */
#include "engine/physics/CollisionLayers.h"

#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kl::physics {

namespace {
constexpr std::size_t kMostLayers = 16;  // the bits of Box2D's category
constexpr std::uint16_t kEveryLayer = 0xFFFF;
}  // namespace

CollisionLayers::CollisionLayers() : names_{kDefault}, masks_{kEveryLayer} {}

int CollisionLayers::Index(const std::string& layer) const {
    auto it = std::find(names_.begin(), names_.end(), layer);
    return it == names_.end() ? -1 : static_cast<int>(it - names_.begin());
}

int CollisionLayers::Add(const std::string& layer) {
    names_.push_back(layer);
    masks_.push_back(1);  // Default meets every layer
    return static_cast<int>(names_.size()) - 1;
}

CollisionLayers CollisionLayers::Parse(const nlohmann::json& table, const std::string& file) {
    auto refuse = [&file](const std::string& what) {
        log::Error("{}: {}; every collider is on the Default layer", file, what);
        return CollisionLayers();
    };
    if (!table.is_object() || !table.contains("layers") || !table["layers"].is_object())
        return refuse("expects an object with a \"layers\" object");
    const nlohmann::json& layers = table["layers"];
    CollisionLayers out;
    for (auto& [name, list] : layers.items()) {
        if (name == kDefault) return refuse("\"Default\" collides with every layer and takes no list");
        if (!list.is_array()) return refuse("layer \"" + name + "\" expects an array of layer names");
        out.Add(name);
    }
    // The count includes Default. It must be checked before the masks are filled, because a 17th
    // layer would need bit 16, which a 16-bit mask cannot hold.
    if (out.names_.size() > kMostLayers) return refuse("has more than 15 layers besides Default");
    for (auto& [name, list] : layers.items()) {
        int self = out.Index(name);
        for (auto& other : list) {
            // A list may name Default: that is index 0, and both bits it sets are set already.
            int index = other.is_string() ? out.Index(other.get<std::string>()) : -1;
            if (index < 0) return refuse("layer \"" + name + "\" names " + other.dump() + ", which is no layer");
            // Both sides get the bit because Collide needs each mask to accept the other's
            // category. If layer 1 lists layer 3, mask 1 goes from 1 to 9 and mask 3 from 1 to 3.
            out.masks_[self] |= static_cast<std::uint16_t>(1u << index);
            out.masks_[index] |= static_cast<std::uint16_t>(1u << self);
        }
    }
    return out;
}

CollisionLayers CollisionLayers::Read(const std::filesystem::path& root) {
    std::error_code error;
    if (!std::filesystem::exists(root / kFile, error)) return CollisionLayers();
    auto table = content::ReadJsonFile(root, kFile);
    return table ? Parse(*table, kFile) : CollisionLayers();
}

b2Filter CollisionLayers::Filter(const std::string& layer, int group) const {
    // An unknown layer gives -1, which is raised to 0, so its collider is filtered as Default.
    int index = std::max(Index(layer), 0);
    b2Filter filter;
    filter.categoryBits = static_cast<std::uint16_t>(1u << index);
    filter.maskBits = masks_[index];
    filter.groupIndex = static_cast<std::int16_t>(group);
    return filter;
}

bool CollisionLayers::Collide(const std::string& a, const std::string& b) const {
    b2Filter fa = Filter(a, 0), fb = Filter(b, 0);
    return (fa.categoryBits & fb.maskBits) != 0 && (fb.categoryBits & fa.maskBits) != 0;
}

}  // namespace kl::physics
