#pragma once
// Keys for assets and templates ("Stage_12", "flags") and the files under content/ they
// stand for. The game's list is content/catalogue.json:
//   { "keys": { "Stage_12": "stages/Stage_12.json", "flags": "flags/atlas.png" } }
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kl {

class Catalogue {
public:
    // Maps `key` to `path` (relative to content/); a later mapping of the key wins.
    void Add(std::string key, std::string path);
    // Reads a catalogue file; bad entries are logged and skipped. False when the file is
    // missing or unusable as a whole.
    bool Read(const std::filesystem::path& root, const std::string& file);
    std::optional<std::string> Find(const std::string& key) const;

private:
    std::map<std::string, std::string> paths_;
};

}  // namespace kl
