/*
 * Maps keys to content paths and fills the map from a JSON file. An unusable document is refused
 * before anything is added, while a bad entry loses only itself. Reading therefore succeeds even
 * when entries were skipped, and it adds to the keys already present instead of replacing the
 * whole map.
 */
#include "engine/assets/Catalogue.h"

#include "engine/content/ContentPath.h"
#include "engine/content/JsonFile.h"
#include "engine/log/Log.h"


namespace kl {

void Catalogue::Add(std::string key, std::string path) { paths_[std::move(key)] = std::move(path); }

// Returns a copy, so the path stays valid if the key is mapped again later.
std::optional<std::string> Catalogue::Find(const std::string& key) const {
    auto it = paths_.find(key);
    if (it == paths_.end()) return std::nullopt;
    return it->second;
}

bool Catalogue::Read(const std::filesystem::path& root, const std::string& file) {
    auto read = content::ReadJsonFile(root, file);
    if (!read) return false;
    const nlohmann::json& document = *read;
    // The order of these tests matters: indexing a const JSON object by a key it lacks is
    // undefined, so contains has to come first.
    if (!document.is_object() || !document.contains("keys") || !document["keys"].is_object()) {
        log::Error("{}: expects an object with a \"keys\" object", file);
        return false;
    }
    for (auto& [key, value] : document["keys"].items()) {
        std::string why;
        if (!value.is_string()) {
            log::Error("{}: key \"{}\": expects a path, got {}; the key is left out", file, key, value.dump());
        } else if (!content::IsContentPath(value.get<std::string>(), why)) {
            log::Error("{}: key \"{}\": the path \"{}\" {}; the key is left out", file, key,
                       value.get<std::string>(), why);
        } else {
            Add(key, value.get<std::string>());
        }
    }
    return true;
}

}  // namespace kl
