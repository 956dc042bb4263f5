#pragma once
// Reads scene and template files (format in engine/content/README.md) into templates.
// Every problem gets one error line naming the file, the node, the component and the field;
// the loader then goes on without that component (or that node and what is under it).
#include "engine/content/ContentPath.h"
#include "engine/content/ContentTemplate.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace kl::content {

class Loader {
public:
    // `assets` loads asset fields; without one, a file with asset fields loses those components.
    explicit Loader(const Registry& registry, AssetSource* assets = nullptr,
                    std::filesystem::path root = ContentRoot());

    // Reads `path` (relative to the content folder). Null, after a log line, when the file is
    // missing, is not JSON, or keeps no node at all.
    std::shared_ptr<const ContentTemplate> Load(const std::string& path) const;
    // The same from text already in memory; `file` names it in messages.
    std::shared_ptr<const ContentTemplate> Parse(const std::string& text, const std::string& file) const;

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

private:
    std::shared_ptr<const ContentTemplate> Build(const nlohmann::json& document, const std::string& file) const;

    const Registry& registry_;
    AssetSource* assets_;
    std::filesystem::path root_;
};

}  // namespace kl::content
