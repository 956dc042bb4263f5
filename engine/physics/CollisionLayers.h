#pragma once
// The project's collision layers: one table for the whole game, content/physics/layers.json.
//
//   { "layers": { "Rope": ["Rope", "Scenery"], "Man": ["Scenery", "Hazard", "Goal"], ... } }
//
// Each key names a layer and lists the layers it collides with; one side naming the other is
// enough. A collider on no layer of its own is on "Default", which collides with every layer.
// Box2D holds at most 16 layers, Default included. Each layer becomes a category bit and a
// mask of the bits it collides with; a collider's group then overrides the table as Box2D's
// group index does (colliders of one negative group never collide, of one positive group
// always).
#include <box2d/b2_fixture.h>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kl::physics {

class CollisionLayers {
public:
    static constexpr const char* kDefault = "Default";
    static constexpr const char* kFile = "physics/layers.json";

    // Default alone.
    CollisionLayers();
    // The table of `file` (for messages); a bad table is logged naming the file and what is
    // wrong, and leaves Default alone.
    static CollisionLayers Parse(const nlohmann::json& table, const std::string& file);
    // content/physics/layers.json under `root`; Default alone, without a word, when there is
    // no such file.
    static CollisionLayers Read(const std::filesystem::path& root);

    bool Has(const std::string& layer) const { return Index(layer) >= 0; }
    // The filter of a collider on `layer` (which must exist) in `group`.
    b2Filter Filter(const std::string& layer, int group) const;
    bool Collide(const std::string& a, const std::string& b) const;

private:
    int Index(const std::string& layer) const;
    int Add(const std::string& layer);

    std::vector<std::string> names_;
    std::vector<std::uint16_t> masks_;
};

}  // namespace kl::physics
