#pragma once
// Reading the small JSON settings files under content/.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace kl {

// The file's top-level object. Null, after an error line "<what> <file>: <problem>", when
// the file cannot be read or is not a JSON object.
std::optional<nlohmann::json> ReadJsonObject(const std::filesystem::path& file, const std::string& what);

}  // namespace kl
