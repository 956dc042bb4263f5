#pragma once
// Applies content fields written as JSON to one component, through the registry's entries,
// the way the content loader does; sprites load straight from content/.
#include "engine/content/AssetSource.h"
#include "engine/content/Registry.h"
#include "engine/render/Sprite.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace kl::test {

class SpritesFromContent : public content::AssetSource {
public:
    std::shared_ptr<void> LoadAny(std::type_index type, const std::string& path, std::string& error) override {
        if (type != typeid(Sprite)) {
            error = "not a sprite";
            return nullptr;
        }
        return Sprite::Load(std::filesystem::path(KITLINE_CONTENT_DIR) / path);
    }
};

// True when every field of `fields` was read and applied.
inline bool ApplyFields(const content::Registry& registry, const std::string& typeName, Component& component,
                        const std::string& fields) {
    const content::ComponentType* type = registry.Find(typeName);
    if (type == nullptr) return false;
    struct NoTargets : content::Targets {
        Node* NodeFor(const std::string&) const override { return nullptr; }
        Component* ComponentFor(const std::string&, const content::Accepts&) const override { return nullptr; }
    } targets;
    SpritesFromContent assets;
    nlohmann::json object = nlohmann::json::parse(fields);
    for (auto& [name, json] : object.items()) {
        const content::FieldEntry* entry = type->FindField(name);
        if (entry == nullptr) return false;
        content::Where where{"test.json", "node", typeName, name, ""};
        std::any prepared;
        if (!entry->read(content::Value(json, where, &assets), prepared)) return false;
        entry->apply(component, prepared, targets);
    }
    return true;
}

}  // namespace kl::test
